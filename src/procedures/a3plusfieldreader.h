#pragma once

#include "link/resultcode.h"
#include "printing/checkpattern.h"

class EepromAccess;
class TPHeadID;
class TPIEEE1394;
class TPMaintenance;
class TPUsbId;

// Reads what the A3+ check page prints of the printer's records, in the
// page's order, stopping at the first failure with its code.
class A3PlusFieldReader {
public:
    static constexpr std::uint8_t DESTINATION_ADDRESS = 224;
    static constexpr std::uint8_t PF_MEASUREMENT_ES3_ADDRESS = 185;
    static constexpr std::uint8_t PF_MEASUREMENT_ES5_ADDRESS = 186;

    A3PlusFieldReader(TPMaintenance& maintenance, TPHeadID& headId, TPUsbId& usbId, TPIEEE1394& ieee1394,
                      EepromAccess& eeprom);

    ResultCode Read(A3PlusPageFields& fields);

private:
    TPMaintenance& maintenance_;
    TPHeadID& headId_;
    TPUsbId& usbId_;
    TPIEEE1394& ieee1394_;
    EepromAccess& eeprom_;
};
