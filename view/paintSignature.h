// A drawing surface that draws nothing: it folds every drawing call, with its place, its
// colours, its texts and pictures, into one number. Two passes of the painter that give the
// same number draw the same picture, so a tick of the window's timer can tell whether the
// board area needs a new paint. Text widths are the real font's, so layouts come out as on
// the screen.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "view/myQTGraphics.h"

class PaintSignature : public MyQTGraphics {
public:
    using mylb::MyGraphics::drawRectangle;

    // Starts a new pass over a surface of the given size.
    void reset(int width, int height);
    std::uint64_t value() const { return m_hash; }

    // One number folded into a running value.
    static std::uint64_t mix(std::uint64_t hash, std::int64_t n);
    static constexpr std::uint64_t START = 14695981039346656037ull;

    void add(std::int64_t n);
    void add(double d);
    void add(char const* text);
    void add(mylb::BaseColorItem const& item);

    void drawRectangle(int x, int y, int w, int h, mylb::MyBaseImage const& image) override;
    void drawRectangle(int x, int y, int w, int h, mylb::BaseColorItem const& item) override;
    void drawEllipse(int x, int y, int w, int h, mylb::BaseColorItem const& item) override;
    void drawRectangle(int x, int y, int w, int h, int r, int g, int b, int width) override;
    void drawPolygon(mylb::MyPoint<int>* points, int count, mylb::BaseColorItem& item) override;
    void drawImage(mylb::MyBaseImage* image, int x, int y) override;
    void drawImage(mylb::MyBaseImage* image, int x, int y, int w, int h) override;
    void drawLine(int x1, int y1, int x2, int y2) override;
    void drawText(int x, int y, char const* text) override;
    void drawText(int x, int y, int w, int h, char const* text, unsigned int flags) override;
    void onPenColorChange() override;
    void onTextColorChange() override;
    void onTextStyleChange() override;
    void setFontValues() override;
    void drawH(int x, int y, int w, mylb::BaseColorItem const& item) override;
    int getTextWidth(char const* text) override;

private:
    void addText(char const* text);
    void addAll(std::initializer_list<std::int64_t> values);

    static constexpr std::uint64_t FNV_PRIME = 1099511628211ull;
    static constexpr std::size_t MAX_WIDTHS = 4096;
    std::uint64_t m_hash = START;
    std::unordered_map<std::string, int> m_widths;
};
