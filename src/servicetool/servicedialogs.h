#pragma once

#include "platform/dialogservice.h"

class ServiceReport;

// The boxes the records show in the middle of their work (the print
// channel's failures): their text goes into the report, and OK is the
// answer, as the only button.
class ServiceDialogs final : public DialogService {
public:
    explicit ServiceDialogs(ServiceReport& report)
        : report_(report)
    {
    }
    DialogAnswer Show(const DialogRequest& request) override;

private:
    ServiceReport& report_;
};
