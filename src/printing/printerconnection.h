#pragma once

#include <cstdint>
#include <string>

#include "link/devicelink.h"

// Opening the link to the printer: the connection window's first connect
// and every "Get Status" reconnect share it, and the failures' details that
// the result handler asks the link for.
class PrinterConnection {
public:
    enum class Step {
        Done,
        PortOpen,
        DeviceCheck,
        Negotiation
    };

    struct Outcome {
        Step failedAt = Step::Done;
        ResultCode rc = RC_OK;
        bool Ok() const { return failedAt == Step::Done; }
    };

    explicit PrinterConnection(DeviceLink& link);

    // The factory key every factory command carries; set once per connect.
    void SetFactoryKey();
    // Close whatever is open, open the port, check the device, negotiate the
    // channel; stops at the first failing step. The first connect accepts a
    // link error from the device check, the reconnect does not.
    Outcome Connect(PortNumber port, bool acceptLinkErrorOnDeviceCheck);
    // Ends the channel and negotiates a new one on the open port: the printer
    // starts a fresh data stream, dropping whatever a failed send cut off.
    ResultCode RenewChannel();
    // Ends the channel and closes the port; results are not reported.
    void Disconnect();
    void ClosePort();

    // Whether the printer is the model the technician chose, by the name it
    // reports. A printer that cannot tell (the call fails) is taken at the
    // technician's word: the check is a safeguard, not a step of the
    // connection.
    struct ModelCheck {
        bool matches = true;
        std::string reported;
    };
    ModelCheck CheckModel(ModelCode chosen);
    // The name the port library reports, read from its zero-terminated
    // buffer (a name that fills it ends at its last byte).
    static ResultCode ReadModelName(DeviceLink& link, std::string& name);

    // The port library's detail of its last I/O error.
    std::int16_t IoErrorDetail();
    // Asks the channel library for its error (the value is not shown).
    void FetchD4ErrorDetail();

private:
    DeviceLink& link_;
};
