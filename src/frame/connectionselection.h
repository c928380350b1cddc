#pragma once

#include "link/linktypes.h"

// The model and port the technician chose for the present connection.
class ConnectionSelection {
public:
    virtual ~ConnectionSelection() = default;
    virtual ModelCode GetModelCode() const = 0;
    virtual PortNumber GetPortNumber() const = 0;
};
