#pragma once

#include <QLineEdit>

// An edit that turns typed letters into capitals, as the ID and hex inputs want.
class UpperCaseEdit final : public QLineEdit {
    Q_OBJECT

public:
    UpperCaseEdit(const QString& name, const QString& accessibleName, int maxLength, QWidget* parent = nullptr);
};
