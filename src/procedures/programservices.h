#pragma once

#include "link/devicelink.h"
#include "platform/clock.h"
#include "platform/dialogservice.h"
#include "platform/fatalstop.h"
#include "platform/portlister.h"
#include "platform/seededrandom.h"

// The platform seams and the device link, built once by whoever starts the
// program (the executable, or a test) and handed to every window.
struct ProgramServices {
    Clock& clock;
    DialogService& dialogs;
    PortLister& ports;
    SeededRandom& random;
    DeviceLink& link;
    FatalStop& fatal; // ends the program when a hard limit is broken
};
