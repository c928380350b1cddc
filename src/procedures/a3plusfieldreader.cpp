/*
 * Fills the A3+ check page's fields from the printer's records, one read after another: the waste
 * ink counter, the head ID, the USB ID, the IEEE 1394 ID and three EEPROM bytes. Each read runs
 * only while every earlier one returned RC_OK, so after a failure the later fields keep whatever
 * the caller passed in.
 */
#include "a3plusfieldreader.h"

#include "procedures/ieee1394id.h"
#include "procedures/usbid.h"
#include "records/eepromaccess.h"
#include "records/headid.h"
#include "records/maintenance.h"

A3PlusFieldReader::A3PlusFieldReader(TPMaintenance& maintenance, TPHeadID& headId, TPUsbId& usbId, TPIEEE1394& ieee1394,
                                     EepromAccess& eeprom)
    : maintenance_(maintenance)
    , headId_(headId)
    , usbId_(usbId)
    , ieee1394_(ieee1394)
    , eeprom_(eeprom)
{
}

ResultCode A3PlusFieldReader::Read(A3PlusPageFields& fields)
{
    ResultCode rc = maintenance_.ReadWasteInkCounter(fields.wasteInkCounter);
    // A record that holds no head ID prints as the read gives it: all zeros.
    bool headIdValid = false;
    if (rc == RC_OK)
        rc = headId_.ReadHeadId(fields.headId, headIdValid);
    if (rc == RC_OK)
        rc = usbId_.ReadUsbId(fields.usbId);
    if (rc == RC_OK)
        rc = ieee1394_.ReadIeee1394Id(fields.ieee1394Id);
    // The three single bytes come from the class's fixed addresses: 224 for the destination, then
    // 185 and 186 for the two PF measurements.
    if (rc == RC_OK)
        rc = eeprom_.EepromByteRead(DESTINATION_ADDRESS, fields.destination);
    if (rc == RC_OK)
        rc = eeprom_.EepromByteRead(PF_MEASUREMENT_ES3_ADDRESS, fields.pfMeasurementEs3);
    if (rc == RC_OK)
        rc = eeprom_.EepromByteRead(PF_MEASUREMENT_ES5_ADDRESS, fields.pfMeasurementEs5);
    return rc;
}
