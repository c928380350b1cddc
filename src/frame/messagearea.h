#pragma once

#include <QColor>
#include <QPlainTextEdit>

// The message area: read-only, bold, one colour for all of its text.
class MessageArea final : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit MessageArea(QWidget* parent = nullptr);

    QString Text() const { return toPlainText(); }
    QStringList Lines() const;
    QColor TextColor() const;

    void SetTextColor(const QColor& color);
    void Replace(const QString& text);
    // Continues the last line.
    void Append(const QString& text);
    // Starts a new last line.
    void AddLine(const QString& text);
    void Clear() { Replace(QString()); }

private:
    void ShowEnd();
};
