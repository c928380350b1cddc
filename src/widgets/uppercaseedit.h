#pragma once

#include <QLineEdit>

// An edit that turns typed letters into capitals, as the ID and hex inputs
// want. It takes text of any length: a text too long for its item is
// refused with the item's own message when written, never cut short.
class UpperCaseEdit final : public QLineEdit {
    Q_OBJECT

public:
    UpperCaseEdit(const QString& name, const QString& accessibleName, QWidget* parent = nullptr);
};
