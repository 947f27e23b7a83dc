/*
 * Lays out a phrase editor with search and close buttons, and turns the phrase into a result page.
 * Return and the search button both lead to doSearch, while the completer works on the same
 * editor.
 */
#include "window/searchBox.h"

#include <QHBoxLayout>
#include <QStyle>
#include <QToolButton>

#include "base/myLineEdit.h"
#include "base/myUrl.h"
#include "remote/gSuggestCompletion.h"
#include "remote/webAddresses.h"

SearchBox::SearchBox(QWidget* parent) : QDialog(parent), m_editor(new MyLineEdit(this))
{
    setWindowTitle("Search with Google");
    m_completer = new GSuggestCompletion(m_editor);
    auto* search = new QToolButton(this);
    search->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    search->setToolTip("Search");
    auto* close = new QToolButton(this);
    close->setIcon(QIcon(":/images/exit.png"));
    close->setToolTip("Close");
    auto* row = new QHBoxLayout(this);
    row->addWidget(m_editor);
    row->addWidget(search);
    row->addWidget(close);
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    // Tool buttons are not default buttons of a dialog, so Return needs this connection of its
    // own.
    connect(m_editor, &QLineEdit::returnPressed, this, &SearchBox::doSearch);
    connect(search, &QToolButton::clicked, this, &SearchBox::doSearch);
    connect(close, &QToolButton::clicked, this, &SearchBox::doClose);
    // The layout's height is settled first; the next line keeps it and changes only the width.
    adjustSize();
    resize(400, height());
    setFocus();
}

void SearchBox::doSearch()
{
    // Suggestions are stopped before the dialog closes.
    m_completer->preventSuggest();
    mylb::openWebPage(zu::searchResultUrl(m_editor->text()));
    close();
}

void SearchBox::doClose() { close(); }
