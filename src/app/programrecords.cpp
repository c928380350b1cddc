#include "programrecords.h"

ProgramRecords::ProgramRecords(ProgramServices& services)
    : connection(services.link)
    , status(services.link)
    , raster(services.link, status, services.dialogs, services.clock, services.fatal)
    , factory(services.link)
    , remoteComm(raster)
    , eeprom(services.link)
    , marketSetting(eeprom)
    , headId(eeprom)
    , maintenance(eeprom, marketSetting)
    , checkPattern(raster)
    , eepromCopy(eeprom, backupFiles)
    , heatProtect(eeprom, factory)
    , carriage(factory, raster)
    , bid(eeprom, factory, raster)
    , usbId(eeprom, services.clock)
    , ieee1394(eeprom)
{
}
