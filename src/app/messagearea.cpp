/*
 * A read-only, non-focusable plain-text pane in bold for status messages, scrolled to its end
 * after every change. Replace swaps the whole text, Append continues the last line and AddLine
 * starts a new one. Lines splits the current text back into lines.
 */
#include "messagearea.h"

#include <QScrollBar>
#include <QTextCursor>

TMessageArea::TMessageArea(QWidget* parent)
    : QPlainTextEdit(parent)
{
    setObjectName("StatusMemo");
    setAccessibleName("Messages");
    setReadOnly(true);
    setFocusPolicy(Qt::NoFocus);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
    SetTextColor(Qt::black);
}

QStringList TMessageArea::Lines() const
{
    const QString text = Text();
    // An empty text gives no lines, rather than the single empty string that split would return.
    return text.isEmpty() ? QStringList() : text.split('\n');
}

QColor TMessageArea::TextColor() const
{
    return palette().color(QPalette::Text);
}

void TMessageArea::SetTextColor(const QColor& color)
{
    QPalette colours = palette();
    colours.setColor(QPalette::Active, QPalette::Text, color);
    colours.setColor(QPalette::Inactive, QPalette::Text, color);
    // A disabled window still shows its messages in their colour.
    colours.setColor(QPalette::Disabled, QPalette::Text, color);
    // Base is pinned to white in every state, so coloured text stays readable when the widget is
    // disabled.
    colours.setColor(QPalette::Active, QPalette::Base, Qt::white);
    colours.setColor(QPalette::Inactive, QPalette::Base, Qt::white);
    colours.setColor(QPalette::Disabled, QPalette::Base, Qt::white);
    setPalette(colours);
}

void TMessageArea::Replace(const QString& text)
{
    setPlainText(text);
    ShowEnd();
}

void TMessageArea::Append(const QString& text)
{
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text);
    ShowEnd();
}

void TMessageArea::AddLine(const QString& text)
{
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    // No block break goes into an empty document, so the first message does not start after a
    // blank line.
    if (!document()->isEmpty())
        cursor.insertBlock();
    cursor.insertText(text);
    ShowEnd();
}

void TMessageArea::ShowEnd()
{
    // Jumping to the maximum keeps the newest message in view after each insert.
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}
