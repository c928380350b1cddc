#pragma once

#include <QObject>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "history/historylink.h"
#include "history/historystore.h"
#include "link/printerstatusrecord.h"
#include "link/resultcode.h"

class DialogService;

// The service history of one program run: the copy of the EEPROM taken
// before the first change of each connection (the safety net), every change
// made afterwards with the item that made it, and the database they go to.
// The program talks to the printer through Link(), so every record's writes
// pass here. It never stands in the way of service: a copy that cannot be
// read or kept is said once, and the technician goes on or stops.
class ServiceHistory final : public QObject {
    Q_OBJECT

public:
    using Image = HistoryStore::Image;
    static constexpr int EEPROM_SIZE = 256;

    struct Hooks {
        // The item whose work is under way, as the lists name it.
        std::function<QString()> currentItem = [] { return QString(); };
        // The copy's progress: bytes read of total; done == total closes it.
        std::function<void(int done, int total)> progress = [](int, int) {};
    };

    // location: where the database lives (see HistoryStore); empty leaves
    // the history off, the link passing every call straight on.
    ServiceHistory(DeviceLink& inner, DialogService& dialogs, QString location, QObject* parent = nullptr);
    ~ServiceHistory() override;

    // The device link the program's records use.
    DeviceLink& Link() { return link_; }
    bool IsOn() const { return !store_.Location().isEmpty(); }
    // Turns the history on (or off, with an empty location) for the
    // connections that follow.
    void SetLocation(const QString& location) { store_.SetLocation(location); }
    HistoryStore& Store() { return store_; }
    void SetHooks(Hooks hooks) { hooks_ = std::move(hooks); }
    void SetTechnician(const QString& name) { technician_ = name; }
    QString Technician() const { return technician_; }
    void SetProgramVersion(const QString& version) { version_ = version; }

    // A connection to a printer of this model begins; the last one ends.
    void BeginConnection(const QString& modelName);
    void EndConnection();
    QString ModelName() const { return modelName_; }

    // The safety net: the whole EEPROM read once per connection, before the
    // first change. RC_OK also when the technician chose to go on without it.
    ResultCode TakeSnapshot();
    bool HasSnapshot() const { return snapshot_.has_value(); }
    const std::optional<Image>& Snapshot() const { return snapshot_; }
    // The repair of this connection, once it has one in the database.
    std::optional<qint64> CurrentRepair() const { return repairId_; }
    // The printer of this connection, once known (after the copy, or after
    // its IDs were read).
    std::optional<qint64> CurrentPrinter() const { return printerId_; }
    // Reads the printer's IDs through the program's link and finds it in
    // the database (for a look at the history before anything was written).
    ResultCode IdentifyPrinter();
    // Puts the changes kept so far into the database, as one unit.
    void Flush();
    // The changes of this connection not yet in the database.
    const std::vector<HistoryStore::Change>& Pending() const { return pending_; }
    // The last status read's ink levels, one per ink of the record; empty
    // before any.
    std::vector<int> InkLevels() const { return inkLevels_; }

    // From the link.
    ResultCode BeforeEepromChange();
    void Written(std::uint32_t address, std::uint8_t value, ResultCode rc);
    void ReadBack(std::uint32_t address, std::uint8_t value);
    void Sent(bool storesValue, bool prints);
    void StatusRead(const PrinterStatusRecord& record);

    static HistoryStore::PrinterKey KeyOf(const QString& model, const Image& image);

private:
    enum class Net {
        Needed,
        Taken,
        GoneWithout, // the technician chose to go on without a copy
    };
    // Asks whether to go on without the copy; false: "Stop".
    bool GoOn(const char* text, const char* goOnText);
    // Says once what the database had to do.
    void TellNotices();
    void Record(HistoryStore::Change change);
    void ScheduleFlush();

    HistoryLink link_;
    DeviceLink& inner_;
    DialogService& dialogs_;
    HistoryStore store_;
    Hooks hooks_;
    QString technician_;
    QString version_;
    QString modelName_;
    bool connected_ = false;
    Net net_ = Net::Needed;
    bool takingSnapshot_ = false;
    std::optional<Image> snapshot_;
    Image shadow_{};
    bool storePending_ = false;
    QString lastPrintedItem_;
    std::optional<qint64> printerId_;
    std::optional<qint64> repairId_;
    HistoryStore::PrinterKey printerKey_;
    std::vector<HistoryStore::Change> pending_;
    bool flushScheduled_ = false;
    bool keepFailedSaid_ = false;
    std::vector<int> inkLevels_;
};
