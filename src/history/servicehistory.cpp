/*
 * Sits between the program's device link and the history database. The link calls
 * BeforeEepromChange before a write, and Written, ReadBack, Sent and StatusRead after its calls;
 * these produce Change records queued in pending_. A connection runs BeginConnection, then
 * TakeSnapshot, which reads all 256 bytes, registers the printer and repair and keeps the copy,
 * and is not repeated once it succeeds or is declined. Queued changes are flushed on the next
 * event-loop turn. EndConnection flushes, closes the repair and resets the connection's state.
 * shadow_ tracks what the EEPROM should hold now and gives each write its before value.
 */
#include "servicehistory.h"

#include <QDateTime>
#include <QTimer>

#include "history/eepromfields.h"
#include "platform/dialogservice.h"

namespace {

const char* const CAPTION = "Service history";

QString FieldText(const QString& name, const ServiceHistory::Image& image)
{
    // A linear search by name. An unknown name gives an empty string, which then becomes part of
    // the key.
    for (const EepromFields::Field& field : EepromFields::All()) {
        if (field.name == name)
            return EepromFields::Value(field, image);
    }
    return {};
}

} // namespace

ServiceHistory::ServiceHistory(DeviceLink& inner, DialogService& dialogs, QString location, QObject* parent)
    : QObject(parent)
    , link_(inner, *this)
    , inner_(inner)
    , dialogs_(dialogs)
    , store_(std::move(location))
{
    setObjectName("ServiceHistory");
}

ServiceHistory::~ServiceHistory()
{
    EndConnection();
}

HistoryStore::PrinterKey ServiceHistory::KeyOf(const QString& model, const Image& image)
{
    return {model, FieldText("USB ID", image), FieldText("IEEE1394 ID", image), FieldText("Head ID", image)};
}

void ServiceHistory::BeginConnection(const QString& modelName)
{
    // Ending the last connection first keeps its repair, copy and print state out of the new one.
    EndConnection();
    modelName_ = modelName;
    // With no location, connected_ stays false and every link hook below returns at once.
    connected_ = IsOn();
}

void ServiceHistory::EndConnection()
{
    // Flushing before EndRepair files the last handler's changes under this repair while repairId_
    // still holds it.
    Flush();
    if (repairId_ && store_.IsOpen())
        store_.EndRepair(*repairId_, QDateTime::currentDateTime());
    connected_ = false;
    net_ = Net::Needed;
    snapshot_.reset();
    repairId_.reset();
    printerId_.reset();
    storePending_ = false;
    lastPrintedItem_.clear();
    keepFailedSaid_ = false;
    inkLevels_.clear();
}

ResultCode ServiceHistory::BeforeEepromChange()
{
    // takingSnapshot_ makes a call that arrives during the copy return at once.
    if (!connected_ || net_ != Net::Needed || takingSnapshot_)
        return RC_OK;
    return TakeSnapshot();
}

ResultCode ServiceHistory::TakeSnapshot()
{
    if (!connected_ || net_ != Net::Needed)
        return RC_OK;
    takingSnapshot_ = true;
    Image image{};
    ResultCode rc = RC_OK;
    // Progress starts at 0 of 256. A failed read jumps it to 256 of 256, which closes it.
    hooks_.progress(0, EEPROM_SIZE);
    for (int address = 0; address < EEPROM_SIZE && rc == RC_OK; ++address) {
        std::uint8_t flag = 0;
        // The copy reads go straight to inner_, not through link_.
        rc = inner_.D4ReadEeprom(static_cast<std::uint32_t>(address), &image[static_cast<std::size_t>(address)], &flag);
        hooks_.progress(rc == RC_OK ? address + 1 : EEPROM_SIZE, EEPROM_SIZE);
    }
    takingSnapshot_ = false;
    if (rc != RC_OK) {
        if (!GoOn("The EEPROM could not be read before the first write, so this repair has no copy to go back "
                  "to.\nGo on without a copy, or stop and try again after [Get Status].",
                  "Go on without a copy"))
            return rc;
        // GoneWithout stops further attempts, and every later write of this connection gets no
        // before value.
        net_ = Net::GoneWithout;
        return RC_OK;
    }
    snapshot_ = image;
    // shadow_ starts as the copy, so the first write's before is the value read here.
    shadow_ = image;
    net_ = Net::Taken;
    printerKey_ = KeyOf(modelName_, image);
    const QDateTime now = QDateTime::currentDateTime();
    printerId_ = store_.FindOrAddPrinter(printerKey_);
    // If the printer row cannot be found or added, no repair is begun. Then kept is false, and
    // Flush stores nothing because it needs repairId_.
    if (printerId_)
        repairId_ = store_.BeginRepair(*printerId_, now, version_, technician_);
    const bool kept = repairId_ && store_.AddSnapshot(*repairId_, now, image);
    TellNotices();
    if (!kept) {
        keepFailedSaid_ = true;
        // Stop returns an error to the link for the pending write. net_ is already Taken, though,
        // so the next write goes ahead without asking again.
        if (!GoOn("The service history cannot keep the copy of the EEPROM; the program keeps it until the "
                  "connection ends.\nGo on, or stop before the write.",
                  "Go on"))
            return RC_FILE_OPEN_ERROR;
    }
    return RC_OK;
}

bool ServiceHistory::GoOn(const char* text, const char* goOnText)
{
    DialogRequest box;
    box.text = text;
    box.caption = CAPTION;
    box.icon = DialogIcon::Warning;
    box.buttons = DialogButtons::OkCancel;
    box.okText = goOnText;
    box.cancelText = "Stop";
    // Any answer other than Cancel counts as going on.
    return dialogs_.Show(box) != DialogAnswer::Cancel;
}

void ServiceHistory::TellNotices()
{
    const QStringList notices = store_.TakeNotices();
    if (notices.isEmpty())
        return;
    DialogRequest box;
    box.text = notices.join('\n').toStdString();
    box.caption = CAPTION;
    box.icon = DialogIcon::Information;
    dialogs_.Show(box);
}

void ServiceHistory::Written(std::uint32_t address, std::uint8_t value, ResultCode rc)
{
    if (!connected_ || address >= EEPROM_SIZE)
        return;
    HistoryStore::Change change;
    change.at = QDateTime::currentDateTime();
    change.item = hooks_.currentItem();
    change.kind = HistoryStore::ChangeKind::Write;
    change.address = static_cast<int>(address);
    // Only with a copy is the before value known.
    if (net_ == Net::Taken)
        change.before = shadow_[address];
    change.after = value;
    change.ok = rc == RC_OK;
    change.result = QString::fromLatin1(ResultCodeName(rc).data(), static_cast<qsizetype>(ResultCodeName(rc).size()));
    // A refused write leaves shadow_ as it was, so the next write's before is still the old value.
    if (change.ok)
        shadow_[address] = value;
    Record(change);
}

void ServiceHistory::ReadBack(std::uint32_t address, std::uint8_t value)
{
    if (!connected_ || net_ != Net::Taken || address >= EEPROM_SIZE || takingSnapshot_)
        return;
    // Only a value the printer was told to store counts as a change of the
    // item; counters that moved while it printed are the printer's own.
    if (shadow_[address] != value && storePending_) {
        HistoryStore::Change change;
        change.at = QDateTime::currentDateTime();
        change.item = hooks_.currentItem();
        change.kind = HistoryStore::ChangeKind::Stored;
        change.address = static_cast<int>(address);
        change.before = shadow_[address];
        change.after = value;
        change.result = "RC_OK";
        Record(change);
    }
    // The first read-back after a store command uses up the pending flag, whether or not the value
    // moved.
    storePending_ = false;
    // shadow_ follows every read-back, so later writes take their before from what the printer
    // reported.
    shadow_[address] = value;
}

void ServiceHistory::Sent(bool storesValue, bool prints)
{
    if (!connected_)
        return;
    // Once set, the flag stays until the next ReadBack clears it.
    storePending_ = storePending_ || storesValue;
    if (!prints)
        return;
    const QString item = hooks_.currentItem();
    // Back-to-back print commands from one item make a single Printed record; any other record in
    // between clears lastPrintedItem_, so the item counts again.
    if (item == lastPrintedItem_)
        return;
    lastPrintedItem_ = item;
    HistoryStore::Change change;
    change.at = QDateTime::currentDateTime();
    change.item = item;
    change.kind = HistoryStore::ChangeKind::Printed;
    change.result = "RC_OK";
    Record(change);
}

void ServiceHistory::StatusRead(const PrinterStatusRecord& record)
{
    if (!connected_)
        return;
    inkLevels_.clear();
    for (std::size_t ink = 0; ink < PrinterStatusRecord::INK_COUNT; ++ink)
        inkLevels_.push_back(record.InkLevel(ink));
}

void ServiceHistory::Record(HistoryStore::Change change)
{
    if (change.kind != HistoryStore::ChangeKind::Printed)
        lastPrintedItem_.clear();
    pending_.push_back(std::move(change));
    ScheduleFlush();
}

void ServiceHistory::ScheduleFlush()
{
    // A handler's changes go in together once it has ended.
    if (flushScheduled_)
        return;
    flushScheduled_ = true;
    // A zero-delay timer runs Flush after control goes back to the event loop, so all of a
    // handler's changes reach the store in one AddChanges call.
    QTimer::singleShot(0, this, [this] { Flush(); });
}

void ServiceHistory::Flush()
{
    flushScheduled_ = false;
    // Without a repair nothing is stored, and pending_ keeps its changes until a flush with a
    // repair.
    if (pending_.empty() || !repairId_)
        return;
    // If the store refuses, pending_ is kept and tried again at the next flush.
    if (store_.AddChanges(*repairId_, pending_)) {
        pending_.clear();
    }
    // IDs written in this repair are the printer's from now on.
    if (printerId_ && net_ == Net::Taken) {
        // shadow_ holds the IDs as written, so a write to an ID field moves the printer row's key.
        // printerKey_ changes only if the store accepts the new key.
        const HistoryStore::PrinterKey now = KeyOf(modelName_, shadow_);
        if (now.usbId != printerKey_.usbId || now.ieee1394Id != printerKey_.ieee1394Id
            || now.headId != printerKey_.headId) {
            if (store_.SetPrinterKey(*printerId_, now))
                printerKey_ = now;
        }
    }
}

ResultCode ServiceHistory::IdentifyPrinter()
{
    if (printerId_ || !connected_)
        return RC_OK;
    Image image{};
    // Only the bytes of the three ID fields are read; the rest of image stays zero, and KeyOf does
    // not use it.
    for (const QString& name : {QString("USB ID"), QString("IEEE1394 ID"), QString("Head ID")}) {
        for (const EepromFields::Field& field : EepromFields::All()) {
            if (field.name != name)
                continue;
            for (int address = field.first; address <= field.last; ++address) {
                std::uint8_t flag = 0;
                if (const ResultCode rc = link_.D4ReadEeprom(static_cast<std::uint32_t>(address),
                                                             &image[static_cast<std::size_t>(address)], &flag);
                    rc != RC_OK)
                    return rc;
            }
        }
    }
    // FindPrinter only looks the printer up, so an unknown printer leaves printerId_ empty until
    // TakeSnapshot adds it.
    printerId_ = store_.FindPrinter(KeyOf(modelName_, image));
    TellNotices();
    return RC_OK;
}
