/*
 * Records each box, runs the hook, then answers with the next scripted answer or OK.
 */
#include "scripteddialogservice.h"

DialogAnswer ScriptedDialogService::Show(const DialogRequest& request)
{
    shown_.push_back(request);
    if (onShow_)
        onShow_(request);
    if (answers_.empty())
        return DialogAnswer::Ok;
    const DialogAnswer answer = answers_.front();
    answers_.pop_front();
    return answer;
}
