// A small dialog that searches the web for a phrase, with live suggestions while typing.
#pragma once

#include <QDialog>

class GSuggestCompletion;
class MyLineEdit;

class SearchBox : public QDialog {
    Q_OBJECT
public:
    explicit SearchBox(QWidget* parent = nullptr);

    MyLineEdit* editor() const { return m_editor; }
    GSuggestCompletion* completer() const { return m_completer; }

public slots:
    // Opens the result page for the phrase in the desktop browser and closes the dialog.
    void doSearch();
    void doClose();

private:
    MyLineEdit* m_editor;
    GSuggestCompletion* m_completer;
};
