/*
 * Creates the program's windows in a fixed order and wires their signals into one flow: the
 * connection window shows the main window on Connected, the main window's Closed opens the quit
 * window, and that window leads back to the connection window or closes it. A ServiceHistory is
 * created first and wraps the device link, so the records and windows reach the printer through
 * it. The history calls back for the current item's caption and for copy progress, shown in a
 * progress dialog made on first need. The destructor releases members in the reverse of creation.
 */
#include "adjustprogram.h"

#include <QProgressDialog>
#include <QSettings>

#include <utility>

#include "frame/aboutbox.h"
#include "frame/formadjust.h"
#include "frame/formboot.h"
#include "frame/formquit.h"
#include "frame/itempanels.h"
#include "frame/programoptions.h"
#include "history/servicehistory.h"
#include "howto/howtoform.h"
#include "items/itempanel.h"
#include "link/modelnames.h"
#include "panels/itemregistry.h"
#include "procedures/programrecords.h"

namespace {

// Where the windows find the history (the item panels reach it through
// the item context, which is the main window).
const char* const HISTORY_PROPERTY = "pictavaServiceHistory";

} // namespace

// Member order matters: history_ is initialised before services_, which takes history_->Link() in
// place of the given link, and records_ comes after, because it takes services_.
AdjustProgram::AdjustProgram(ProgramServices services, PrintFileFolders printFiles, const QString& history)
    : history_(std::make_unique<ServiceHistory>(services.link, services.dialogs, history))
    , services_{services.clock, services.dialogs, services.ports, services.random, history_->Link(), services.fatal}
    , records_(std::make_unique<ProgramRecords>(services_, std::move(printFiles)))
{
    // The connection window is the ConnectionSelection the main window asks for model and port.
    formBoot_ = std::make_unique<TFormBoot>(records_->connection, services_.dialogs, services_.ports);
    formAdjust_ = std::make_unique<TFormAdjust>(services_, *records_, *formBoot_);
    aboutBox_ = std::make_unique<TAboutBox>();
    formQuit_ = std::make_unique<TFormQuit>();
    // One instruction window per content entry, all made now and found later by object name.
    for (const HowToContent& content : HowToForm::AllContents())
        howToForms_.push_back(std::make_unique<HowToForm>(content));
    formAdjust_->SetPrinterText(VIRTUAL_PRINTER_TEXT);
    // Stored as a dynamic property holding a plain QObject pointer, so code that reaches the main
    // window can look the history up under HISTORY_PROPERTY.
    formAdjust_->setProperty(HISTORY_PROPERTY, QVariant::fromValue(static_cast<QObject*>(history_.get())));
    history_->SetProgramVersion(ProgramOptions::VersionLine());
    // Read from the QSettings key history/technician; an unset key gives an empty name.
    history_->SetTechnician(QSettings().value("history/technician").toString());
    history_->SetHooks({.currentItem = [this] { return CurrentItem(); },
                        .progress = [this](int done, int total) { ShowHistoryProgress(done, total); }});
    Wire();
}

void AdjustProgram::SetPrinterText(const QString& printer, const QString& detail)
{
    formBoot_->SetPrinterText(printer, detail);
    formAdjust_->SetPrinterText(printer);
}

AdjustProgram::~AdjustProgram()
{
    // Windows go in the reverse of their creation.
    while (!howToForms_.empty())
        howToForms_.pop_back();
    formQuit_.reset();
    aboutBox_.reset();
    historyProgress_.reset();
    formAdjust_.reset();
    formBoot_.reset();
    // records_ goes before history_ because the records talk to the printer through history_'s
    // link.
    records_.reset();
    history_.reset();
}

QString AdjustProgram::CurrentItem() const
{
    // Returns the first visible panel name that matches a registry entry. It gives that entry's
    // caption, or its trimmed title when the caption is empty. With no matching panel it reports
    // "Get Status".
    for (const QString& name : formAdjust_->Panels().VisibleNames()) {
        for (const ItemEntry& entry : ItemRegistry()) {
            if (name == entry.name)
                return *entry.caption != 0 ? QString(entry.caption) : QString(entry.title).trimmed();
        }
    }
    return QStringLiteral("Get Status");
}

void AdjustProgram::ShowHistoryProgress(int done, int total)
{
    // When done reaches total (or total is zero), the dialog is only hidden; it is never created
    // for a finished copy.
    if (done >= total) {
        if (historyProgress_)
            historyProgress_->hide();
        return;
    }
    // Created on first need as a child of the main window. It has no cancel button and no show
    // delay, and auto-reset is off so reaching the maximum does not reset the bar.
    if (!historyProgress_) {
        historyProgress_ = std::make_unique<QProgressDialog>(formAdjust_.get());
        historyProgress_->setObjectName("HistoryCopyProgress");
        historyProgress_->setAccessibleName("Copy of the EEPROM");
        historyProgress_->setWindowTitle("Service history");
        historyProgress_->setLabelText("Keeping a copy of the EEPROM before the first write...");
        historyProgress_->setCancelButton(nullptr);
        historyProgress_->setMinimumDuration(0);
        historyProgress_->setAutoReset(false);
        historyProgress_->setWindowModality(Qt::NonModal);
    }
    historyProgress_->setMaximum(total);
    historyProgress_->setValue(done);
    // Shown only when a copy starts at zero; later calls only move the value.
    if (done == 0)
        historyProgress_->show();
    // A real printer takes seconds for the 256 bytes: the bar moves on.
    if (done % 16 == 0)
        historyProgress_->repaint();
}

void AdjustProgram::Wire()
{
    // A connection opens a history record under the model's name before the main window shows;
    // that first show builds the window.
    connect(formBoot_.get(), &TFormBoot::Connected, this, [this] {
        // ModelName gives a string_view, which need not end in a null, so it is converted with its
        // explicit length.
        const std::string_view model = ModelName(formAdjust_->Model());
        history_->BeginConnection(QString::fromLatin1(model.data(), static_cast<qsizetype>(model.size())));
        formAdjust_->show();
    });
    connect(formBoot_.get(), &TFormBoot::VersionRequested, this, [this] {
        aboutBox_->setWindowModality(Qt::ApplicationModal);
        aboutBox_->show();
        aboutBox_->raise();
    });
    // The helper windows are hidden before this object reports Finished.
    connect(formBoot_.get(), &TFormBoot::Finished, this, [this] {
        for (auto& form : howToForms_)
            form->hide();
        aboutBox_->hide();
        emit Finished();
    });
    // The history's connection ends before the quit window asks whether to continue or quit.
    connect(formAdjust_.get(), &TFormAdjust::Closed, this, [this] {
        history_->EndConnection();
        formQuit_->show();
    });
    connect(formAdjust_.get(), &TFormAdjust::HowToRequested, this, [this](const QString& name) {
        // An unknown name is ignored.
        if (HowToForm* form = FindHowToForm(name)) {
            form->show();
            form->raise();
        }
    });
    connect(formQuit_.get(), &TFormQuit::ContinueChosen, this, [this] { formBoot_->show(); });
    connect(formQuit_.get(), &TFormQuit::QuitChosen, this, [this] { formBoot_->close(); });
}

void AdjustProgram::Start()
{
    formBoot_->show();
}

HowToForm* AdjustProgram::FindHowToForm(const QString& objectName) const
{
    for (const auto& form : howToForms_) {
        if (form->objectName() == objectName)
            return form.get();
    }
    return nullptr;
}

QStringList AdjustProgram::CreationOrder() const
{
    // The same order as the constructor: the four fixed windows, then the instruction windows in
    // content order.
    QStringList names = {formBoot_->objectName(), formAdjust_->objectName(), aboutBox_->objectName(),
                         formQuit_->objectName()};
    for (const auto& form : howToForms_)
        names << form->objectName();
    return names;
}
