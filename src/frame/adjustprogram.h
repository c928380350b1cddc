#pragma once

#include <QObject>

#include <memory>
#include <vector>

#include "printing/printfilefolders.h"
#include "procedures/programservices.h"

class ProgramRecords;
class TAboutBox;
class TFormAdjust;
class TFormBoot;
class TFormQuit;
class HowToForm;
class QProgressDialog;
class ServiceHistory;

// The composition root: every window of the program, created once in the
// program's order and wired together. A test builds one in a line.
class AdjustProgram final : public QObject {
    Q_OBJECT

public:
    // The print files are looked for in `printFiles`; a test's working
    // folder holds its own. The service history lives at `history` (a
    // file, ":memory:" or a postgresql:// address; see HistoryStore); none
    // leaves it off, as the tests that count link calls want it.
    explicit AdjustProgram(ProgramServices services, PrintFileFolders printFiles = {},
                           const QString& history = QString());
    ~AdjustProgram() override;

    // Shows the connection window.
    void Start();
    // Which printer the windows say the program talks to (the virtual
    // printer unless told); the connection window adds the detail.
    void SetPrinterText(const QString& printer, const QString& detail = QString());

    ProgramServices& Services() { return services_; }
    ServiceHistory& History() { return *history_; }
    ProgramRecords& Records() { return *records_; }
    TFormBoot& FormBoot() { return *formBoot_; }
    TFormAdjust& FormAdjust() { return *formAdjust_; }
    TAboutBox& AboutBox() { return *aboutBox_; }
    TFormQuit& FormQuit() { return *formQuit_; }
    // Null when no instruction window has that name.
    HowToForm* FindHowToForm(const QString& objectName) const;
    const std::vector<std::unique_ptr<HowToForm>>& HowToForms() const { return howToForms_; }
    // Names of the windows in the order they were created.
    QStringList CreationOrder() const;

signals:
    // The connection window has closed: the program ends.
    void Finished();

private:
    void Wire();
    // The item whose panel is shown, by its caption.
    QString CurrentItem() const;
    void ShowHistoryProgress(int done, int total);

    // Before the services: the records talk to the printer through it.
    std::unique_ptr<ServiceHistory> history_;
    ProgramServices services_;
    std::unique_ptr<ProgramRecords> records_;
    std::unique_ptr<TFormBoot> formBoot_;
    std::unique_ptr<TFormAdjust> formAdjust_;
    std::unique_ptr<TAboutBox> aboutBox_;
    std::unique_ptr<TFormQuit> formQuit_;
    std::vector<std::unique_ptr<HowToForm>> howToForms_;
    std::unique_ptr<QProgressDialog> historyProgress_;
};
