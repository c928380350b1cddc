/*
 * Builds every record object from the shared services. Members are initialised in the header's
 * declaration order, not the order written here. Each object is handed only members declared above
 * it, such as trials before bid and ieee1394 before a3PlusFields. If members are reordered in the
 * header, references to objects not yet constructed could be passed. backupFiles is
 * default-constructed, and the print file folders are moved into checkPattern.
 */
#include "programrecords.h"

#include <utility>

ProgramRecords::ProgramRecords(ProgramServices& services, PrintFileFolders printFiles)
    : connection(services.link)
    , status(services.link)
    , raster(services.link, status, services.dialogs, services.clock, services.fatal)
    , factory(services.link)
    , remoteComm(raster)
    , eeprom(services.link)
    , marketSetting(eeprom)
    , headId(eeprom)
    , maintenance(eeprom, marketSetting)
    , checkPattern(raster, std::move(printFiles))
    , eepromCopy(eeprom, backupFiles)
    , heatProtect(eeprom, factory)
    , carriage(factory, raster)
    , trials(connection, eeprom, factory)
    , bid(eeprom, factory, raster, trials)
    , usbId(eeprom, services.clock)
    , ieee1394(eeprom)
    , pwAdjust(eeprom, factory, raster, remoteComm)
    , colorShiftAdjust(eeprom, checkPattern, raster)
    , feedAdjustments(eeprom, factory, raster, remoteComm, services.random, trials)
    , a3PlusFields(maintenance, headId, usbId, ieee1394, eeprom)
    , checkPages(checkPattern, a3PlusFields, status, feedAdjustments, services.random, remoteComm, raster)
    , doa(factory, status, maintenance, services.clock)
    , readyWait(status, raster, services.clock)
    , snapshotRestore(eeprom)
    , random(services.random)
{
}
