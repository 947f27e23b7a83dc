// The one-line input of the chat window, the chess server dialog and the web-search box:
// a line edit that keeps the last ten entered lines, brings them back with Up and Down and
// lists them in a small chooser window.
#pragma once

#include <QDialog>
#include <QLineEdit>
#include <QModelIndex>

#include <cstddef>
#include <string>
#include <vector>

class QListView;
class QPushButton;
class QStringListModel;

// Receives the row and text chosen in a MyInputList.
class MyInputListOwner {
public:
    virtual ~MyInputListOwner() = default;
    virtual void setData(int row, const std::string& text) = 0;
};

// The chooser's form: widgets at fixed places, texts in the context "MyInputList".
class Ui_MyInputList {
public:
    QListView* lstItems = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdOK = nullptr;

    void setupUi(QDialog* dialog);
    void retranslateUi(QDialog* dialog);
};

// A list of texts; OK hands the row clicked last and its text to the owner.
class MyInputList : public QDialog {
    Q_OBJECT
public:
    explicit MyInputList(QWidget* parent = nullptr);

    // Replaces the rows by the items (UTF-8), in their order.
    void setList(const std::vector<std::string>& items);

    void setOwner(MyInputListOwner* owner) { m_owner = owner; }
    MyInputListOwner* owner() const { return m_owner; }
    QStringListModel* listModel() const { return m_model; }
    const Ui_MyInputList& form() const { return m_ui; }

public slots:
    void clicked(const QModelIndex& index);
    void on_cmdCancel_clicked();
    void on_cmdOK_clicked();

private:
    Ui_MyInputList m_ui;
    QStringListModel* m_model = nullptr;
    int m_row = -1;  // no row clicked yet
    std::string m_text;
    MyInputListOwner* m_owner = nullptr;
};

class MyLineEdit : public QLineEdit, private MyInputListOwner {
public:
    static constexpr std::size_t HISTORY_CAPACITY = 10;

    explicit MyLineEdit(QWidget* parent = nullptr);
    ~MyLineEdit() override;

    // The newest entry (valid until the history changes); an empty text when there is none.
    const std::string& getLastItem() const;
    const std::vector<std::string>& history() const { return m_history; }

    // Shows the history window, oldest entry first; OK there puts the chosen entry in.
    void showHistory();
    MyInputList* historyWindow() const { return m_historyWindow; }

protected:
    // Return (and the keypad's Enter) records the trimmed line; Up and Down walk the
    // entries and, with no entries, are consumed; then the line edit's own handling.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void setData(int row, const std::string& text) override;

    MyInputList* m_historyWindow = nullptr;
    std::vector<std::string> m_history;  // UTF-8, oldest first
    std::size_t m_position = 0;          // entry shown by Up and Down
    std::size_t m_capacity = HISTORY_CAPACITY;
};
