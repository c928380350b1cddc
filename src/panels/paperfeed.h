#pragma once

#include <QString>

class QPushButton;
class QWidget;
class ItemContext;

// The one paper-feed handler every "Paper feed" button of the main window
// shares: five new lines sent at once; on success the carriage counts as
// home again. No message on success; a failure goes to the result handler.
void HeadAngularPaperFeedBtnClick(ItemContext& context);

// A "Paper feed" button wired to the shared handler.
QPushButton* NewPaperFeedButton(const QString& name, ItemContext& context, QWidget* parent);
