#pragma once

#include <QList>
#include <QString>

class QBoxLayout;
class QGroupBox;
class QLabel;
class QPushButton;
class QWidget;

// Small builders the item panels share, so every panel's texts and
// buttons look and read alike.
QLabel* NewText(const QString& text, QWidget* parent, const QString& name = QString());
QPushButton* NewButton(const QString& name, const QString& caption, QWidget* parent);
// A captioned group: its texts stacked, the button (if any) at the right.
QGroupBox* NewGroup(const QString& name, const QString& caption, const QList<QWidget*>& texts, QWidget* button,
                    QWidget* parent);
// A row that holds the widget at its right end (the "How to adjust" buttons).
QBoxLayout* RightAligned(QWidget* widget);
