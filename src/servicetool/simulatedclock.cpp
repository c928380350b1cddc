#include "simulatedclock.h"

#include "servicetool/systemclock.h"

// Only the calendar time comes from the PC; NowMs stays simulated.
LocalDateTime SimulatedClock::LocalNow() const
{
    return SystemClock::PcLocalNow();
}
