/*
 * A small modal question after the adjustment window closes: Continue or Quit, each reported by
 * its own signal after the dialog hides. Closing from the window manager is refused, and Escape is
 * routed to Quit.
 */
#include "formquit.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFormQuit::TFormQuit(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName("FormQuit");
    setWindowTitle(" Adjustment program");

    auto* text = new QLabel("Do you continue?", this);
    text->setObjectName("QuitQuestionLbl");
    text->setAlignment(Qt::AlignCenter);

    auto* next = new QPushButton("Continue", this);
    next->setObjectName("NextBtn");
    next->setAccessibleName("Continue");
    next->setDefault(true);
    auto* quit = new QPushButton("Quit", this);
    quit->setObjectName("QuitBtn");
    quit->setAccessibleName("Quit");

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(next);
    buttons->addWidget(quit);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 18, 24, 14);
    layout->addWidget(text);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    // The size is fixed at the layout's natural size, but never smaller than 280 by 110.
    setFixedSize(sizeHint().expandedTo(QSize(280, 110)));

    connect(next, &QPushButton::clicked, this, [this] { NextBtnClick(); });
    connect(quit, &QPushButton::clicked, this, [this] { QuitBtnClick(); });
}

void TFormQuit::NextBtnClick()
{
    // The dialog hides before the signal, so a listener that opens another window finds this one
    // gone.
    hide();
    emit ContinueChosen();
}

void TFormQuit::QuitBtnClick()
{
    hide();
    emit QuitChosen();
}

void TFormQuit::closeEvent(QCloseEvent* event)
{
    // The window manager cannot close it: only its two buttons do.
    event->ignore();
}

void TFormQuit::reject()
{
    // Escape presses "Quit", the cancel button.
    QuitBtnClick();
}
