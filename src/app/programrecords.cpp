/*
 * Builds the program records from the shared services. Members are initialised in declaration
 * order, so each record handed to another one (raster, eeprom, factory, remoteComm, checkPattern)
 * must be declared before its user.
 */
#include "programrecords.h"

ProgramRecords::ProgramRecords(ProgramServices& services)
    : connection(services.link)
    , status(services.link)
    , raster(services.link, status, services.dialogs, services.clock, services.fatal)
    , factory(services.link)
    , remoteComm(raster)
    , eeprom(services.link)
    , marketSetting(eeprom)
    , checkPattern(raster)
    , carriage(factory, raster)
    , bid(eeprom, factory, raster)
    , pwAdjust(eeprom, factory, raster, remoteComm)
    , colorShiftAdjust(eeprom, checkPattern, raster)
    , feedAdjustments(eeprom, factory, raster, remoteComm, services.random)
    , random(services.random)
{
}
