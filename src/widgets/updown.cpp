/*
 * Pairs two small arrow buttons with a line edit. Arrow clicks, and Up or Down keys caught by an
 * event filter on the edit, all call StepBy. StepBy reads the edit, moves the value within the
 * range, writes it back and emits Stepped. position_ holds the last value written and is the
 * starting point when the edit holds no number.
 */
#include "updown.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

UpDown::UpDown(const QString& name, QLineEdit* buddy, int minimum, int maximum, QWidget* parent)
    : QWidget(parent)
    , buddy_(buddy)
    , minimum_(minimum)
    , maximum_(maximum)
{
    setObjectName(name);
    // The edit's accessible name must already be set, since it is copied once here.
    setAccessibleName(buddy->accessibleName());
    auto* up = new QToolButton(this);
    up->setObjectName(name + "Up");
    up->setArrowType(Qt::UpArrow);
    up->setAccessibleName("Up");
    auto* down = new QToolButton(this);
    down->setObjectName(name + "Down");
    down->setArrowType(Qt::DownArrow);
    down->setAccessibleName("Down");
    for (QToolButton* arrow : {up, down}) {
        // Without the focus the arrows leave it in the edit, and auto-repeat keeps stepping while
        // one is held.
        arrow->setFocusPolicy(Qt::NoFocus);
        arrow->setAutoRepeat(true);
        arrow->setFixedSize(16, 11);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(up);
    layout->addWidget(down);
    connect(up, &QToolButton::clicked, this, [this] { StepBy(1); });
    connect(down, &QToolButton::clicked, this, [this] { StepBy(-1); });
    buddy_->installEventFilter(this);
}

void UpDown::StepBy(int steps)
{
    bool number = false;
    const int typed = buddy_->text().trimmed().toInt(&number);
    // The typed number is clamped first: with range -4..4 and text "9", the start is 4 and a step
    // up stays at 4. Text such as "abc" steps from position_.
    const int from = number ? std::clamp(typed, minimum_, maximum_) : position_;
    // Clamped again, so the value stops at either end and never wraps.
    position_ = std::clamp(from + steps, minimum_, maximum_);
    buddy_->setText(QString::number(position_));
    emit Stepped();
}

bool UpDown::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == buddy_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            StepBy(key == Qt::Key_Up ? 1 : -1);
            // Returning true keeps Up and Down from reaching the edit itself.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
