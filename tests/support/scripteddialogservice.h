#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "platform/dialogservice.h"

// Answers boxes from a script (OK when the script is empty) and records them.
class ScriptedDialogService final : public DialogService {
public:
    DialogAnswer Show(const DialogRequest& request) override;

    void QueueAnswer(DialogAnswer answer) { answers_.push_back(answer); }
    // Runs while a box is "open", before it is answered.
    void OnShow(std::function<void(const DialogRequest&)> hook) { onShow_ = std::move(hook); }

    const std::vector<DialogRequest>& Shown() const { return shown_; }
    void ClearShown() { shown_.clear(); }

private:
    std::deque<DialogAnswer> answers_;
    std::vector<DialogRequest> shown_;
    std::function<void(const DialogRequest&)> onShow_;
};
