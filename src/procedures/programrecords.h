#pragma once

#include "printing/checkpattern.h"
#include "printing/factory.h"
#include "printing/printerconnection.h"
#include "printing/printerstatus.h"
#include "printing/raster.h"
#include "printing/remotecomm.h"
#include "procedures/a3plusfieldreader.h"
#include "procedures/bid.h"
#include "procedures/carriagemoves.h"
#include "procedures/checkpages.h"
#include "procedures/colorshiftadjust.h"
#include "procedures/doarefurbishment.h"
#include "procedures/feedadjustments.h"
#include "procedures/ieee1394id.h"
#include "procedures/programservices.h"
#include "procedures/pwadjust.h"
#include "procedures/readywait.h"
#include "procedures/snapshotrestore.h"
#include "procedures/trialputback.h"
#include "procedures/usbid.h"
#include "records/backupfiles.h"
#include "records/eepromaccess.h"
#include "records/eepromcopy.h"
#include "records/headid.h"
#include "records/heatprotect.h"
#include "records/maintenance.h"
#include "records/marketsetting.h"

// The one instance of each record class, created when the program starts
// and alive until it ends.
class ProgramRecords {
public:
    ProgramRecords(ProgramServices& services, PrintFileFolders printFiles);

    PrinterConnection connection;
    PrinterStatus status;
    TPRaster raster;
    TPFactory factory;
    TPRemoteComm remoteComm;
    EepromAccess eeprom;
    MarketSetting marketSetting;
    TPHeadID headId;
    PosixBackupFiles backupFiles;
    TPMaintenance maintenance;
    TPCheckPattern checkPattern;
    TPEEPROMCopy eepromCopy;
    TPHeatProtect heatProtect;
    CarriageMoves carriage;
    // Stored values a failed pattern could not put back yet.
    TrialPutBack trials;
    TPBid bid;
    TPUsbId usbId;
    TPIEEE1394 ieee1394;
    TPPWAdjust pwAdjust;
    TPColorShiftAdjust colorShiftAdjust;
    FeedAdjustments feedAdjustments;
    A3PlusFieldReader a3PlusFields;
    CheckPages checkPages;
    DoaRefurbishment doa;
    // The wait for a ready printer behind the busy and done messages.
    ReadyWait readyWait;
    // The service history's way back to the EEPROM a repair found.
    SnapshotRestore snapshotRestore;
    // The generator the dithered PF patches draw from.
    SeededRandom& random;
};
