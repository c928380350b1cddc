#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>

#include "platform/dialogservice.h"

class QMessageBox;

// Real message boxes, each owned by the window the request names.
class QtDialogService final : public DialogService {
public:
    void SetOwner(DialogOwner owner, QWidget* window);
    DialogAnswer Show(const DialogRequest& request) override;

    // The box a request shows, not yet shown (the screenshot tool takes
    // its picture).
    static std::unique_ptr<QMessageBox> Box(const DialogRequest& request, QWidget* owner);

private:
    QPointer<QWidget> connectionWindow_;
    QPointer<QWidget> mainWindow_;
};
