#pragma once

#include <QString>

class QPushButton;
class QWidget;
class TItemContext;

// The one paper-feed handler every "Paper feed" button of the main window
// shares: five new lines sent at once; on success the carriage counts as
// home again. No message on success; a failure goes to the result handler.
void HeadAngularPaperFeedBtnClick(TItemContext& context);

// A "Paper feed" button wired to the shared handler.
QPushButton* NewPaperFeedButton(const QString& name, TItemContext& context, QWidget* parent);
