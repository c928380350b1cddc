#pragma once

#include <QString>

class QLabel;
class QPushButton;
class QWidget;

// The plain parts of the identity and maintenance panels, each named for
// tests and screen readers.

// A wrapped line of panel text.
QLabel* NewPanelText(const QString& text, const QString& name, QWidget* parent, bool bold = false);
// A push button whose accessible name is its caption.
QPushButton* NewPanelButton(const QString& caption, const QString& name, QWidget* parent);
