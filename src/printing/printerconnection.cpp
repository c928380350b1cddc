/*
 * Drives the device link through connect, channel renewal and disconnect, and reads the model name
 * and error details from it. Connect runs its steps in order and reports the first that fails. The
 * read-outs turn the link's out-parameters into return values.
 */
#include "printerconnection.h"

#include <array>
#include <string_view>

#include "link/linktypes.h"
#include "link/modelnames.h"

PrinterConnection::PrinterConnection(DeviceLink& link)
    : link_(link)
{
}

void PrinterConnection::SetFactoryKey()
{
    link_.SetD4CommandRCode(FACTORY_KEY_1, FACTORY_KEY_2);
}

PrinterConnection::Outcome PrinterConnection::Connect(PortNumber port, bool acceptLinkErrorOnDeviceCheck)
{
    // The close's result is ignored, so connecting with nothing open goes ahead.
    link_.PortCloseByOsSw();
    if (const ResultCode rc = link_.PortOpenByOsSw(port); rc != RC_OK)
        return {Step::PortOpen, rc};
    const ResultCode device = link_.CheckDeviceIDByOsSw();
    if (device != RC_OK && !(acceptLinkErrorOnDeviceCheck && device == RC_LINK_ERROR))
        return {Step::DeviceCheck, device};
    std::uint8_t flag = 0;
    if (const ResultCode rc = link_.D4Negotiation(&flag); rc != RC_OK)
        return {Step::Negotiation, rc};
    return {};
}

ResultCode PrinterConnection::RenewChannel()
{
    std::uint8_t flag = 0;
    // The termination's result is ignored; only the new negotiation's code is returned.
    link_.D4Termination(&flag);
    flag = 0;
    return link_.D4Negotiation(&flag);
}

void PrinterConnection::Disconnect()
{
    std::uint8_t flag = 0;
    link_.D4Termination(&flag);
    link_.PortCloseByOsSw();
}

void PrinterConnection::ClosePort()
{
    link_.PortCloseByOsSw();
}

PrinterConnection::ModelCheck PrinterConnection::CheckModel(ModelCode chosen)
{
    const std::string_view name = ModelName(chosen);
    // A model with no known name, or a failed read, yields the default: a match with an empty
    // reported name.
    if (name.empty())
        return {};
    ModelCheck check;
    if (ReadModelName(link_, check.reported) != RC_OK)
        return {};
    check.matches = check.reported == name;
    return check;
}

ResultCode PrinterConnection::ReadModelName(DeviceLink& link, std::string& name)
{
    std::array<char, MODEL_NAME_BUFFER_SIZE> buffer{};
    if (const ResultCode rc = link.GetModelNameByOsSw(buffer); rc != RC_OK)
        return rc;
    // Without this, a name filling the whole buffer would be read past its end.
    buffer.back() = '\0';
    name = buffer.data();
    return RC_OK;
}

std::int16_t PrinterConnection::IoErrorDetail()
{
    std::int16_t detail = 0;
    link_.GetIoErrorCodeByOsSw(&detail);
    return detail;
}

void PrinterConnection::FetchD4ErrorDetail()
{
    link_.GetD4ErrorCode();
}
