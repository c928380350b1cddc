/*
 * A read-only, bold plain-text box whose whole text shares one colour, set through the palette;
 * every change scrolls to the end, so the newest message stays in view.
 */
#include "messagearea.h"

#include <QScrollBar>
#include <QTextCursor>

MessageArea::MessageArea(QWidget* parent)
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

QStringList MessageArea::Lines() const
{
    const QString text = Text();
    // Empty text gives an empty list, not a list with one empty line.
    return text.isEmpty() ? QStringList() : text.split('\n');
}

QColor MessageArea::TextColor() const
{
    return palette().color(QPalette::Text);
}

void MessageArea::SetTextColor(const QColor& color)
{
    QPalette colours = palette();
    colours.setColor(QPalette::Active, QPalette::Text, color);
    colours.setColor(QPalette::Inactive, QPalette::Text, color);
    // A disabled window still shows its messages in their colour.
    colours.setColor(QPalette::Disabled, QPalette::Text, color);
    // The base stays white in every colour group, so a disabled area keeps its background as well
    // as its text colour.
    colours.setColor(QPalette::Active, QPalette::Base, Qt::white);
    colours.setColor(QPalette::Inactive, QPalette::Base, Qt::white);
    colours.setColor(QPalette::Disabled, QPalette::Base, Qt::white);
    setPalette(colours);
}

void MessageArea::Replace(const QString& text)
{
    setPlainText(text);
    ShowEnd();
}

void MessageArea::Append(const QString& text)
{
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text);
    ShowEnd();
}

void MessageArea::AddLine(const QString& text)
{
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    // A block break is inserted only when text is already there, so the first line does not start
    // with a blank line.
    if (!document()->isEmpty())
        cursor.insertBlock();
    cursor.insertText(text);
    ShowEnd();
}

void MessageArea::ShowEnd()
{
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}
