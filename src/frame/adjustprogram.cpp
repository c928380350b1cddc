#include "adjustprogram.h"

#include <utility>

#include "frame/aboutbox.h"
#include "frame/formadjust.h"
#include "frame/formboot.h"
#include "frame/formquit.h"
#include "howto/howtoform.h"
#include "procedures/programrecords.h"

AdjustProgram::AdjustProgram(ProgramServices services, PrintFileFolders printFiles)
    : services_(services)
    , records_(std::make_unique<ProgramRecords>(services_, std::move(printFiles)))
{
    formBoot_ = std::make_unique<TFormBoot>(records_->connection, services_.dialogs, services_.ports);
    formAdjust_ = std::make_unique<TFormAdjust>(services_, *records_, *formBoot_);
    aboutBox_ = std::make_unique<TAboutBox>();
    formQuit_ = std::make_unique<TFormQuit>();
    for (const HowToContent& content : HowToForm::AllContents())
        howToForms_.push_back(std::make_unique<HowToForm>(content));
    formAdjust_->SetPrinterText(VIRTUAL_PRINTER_TEXT);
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
    formAdjust_.reset();
    formBoot_.reset();
    records_.reset();
}

void AdjustProgram::Wire()
{
    connect(formBoot_.get(), &TFormBoot::Connected, this, [this] { formAdjust_->show(); });
    connect(formBoot_.get(), &TFormBoot::VersionRequested, this, [this] {
        aboutBox_->setWindowModality(Qt::ApplicationModal);
        aboutBox_->show();
        aboutBox_->raise();
    });
    connect(formBoot_.get(), &TFormBoot::Finished, this, [this] {
        for (auto& form : howToForms_)
            form->hide();
        aboutBox_->hide();
        emit Finished();
    });
    connect(formAdjust_.get(), &TFormAdjust::Closed, this, [this] { formQuit_->show(); });
    connect(formAdjust_.get(), &TFormAdjust::HowToRequested, this, [this](const QString& name) {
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
    QStringList names = {formBoot_->objectName(), formAdjust_->objectName(), aboutBox_->objectName(),
                         formQuit_->objectName()};
    for (const auto& form : howToForms_)
        names << form->objectName();
    return names;
}
