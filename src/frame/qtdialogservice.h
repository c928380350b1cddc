#pragma once

#include <QPointer>
#include <QWidget>

#include "platform/dialogservice.h"

// Real message boxes, each owned by the window the request names.
class QtDialogService final : public DialogService {
public:
    void SetOwner(DialogOwner owner, QWidget* window);
    DialogAnswer Show(const DialogRequest& request) override;

private:
    QPointer<QWidget> connectionWindow_;
    QPointer<QWidget> mainWindow_;
};
