/*
 * Wraps a DeviceLink so that each call is first offered to the registered interceptors, which may
 * fail it with an injected fault, and is then reported to all of them with its arguments, result
 * and outputs. Calls that return a ResultCode go through Run, which either injects a fault or
 * forwards the call, and then reports it. GetIoErrorCodeByOsSw, GetD4ErrorCode and the two hex
 * conversions skip the fault step and only report. An injected D4 or port I/O failure leaves its
 * detail behind, and the matching error-code query hands that detail back until a later call is
 * forwarded to the inner link.
 */
#include "interceptedlink.h"

#include <cstring>

InterceptedLink::InterceptedLink(DeviceLink& inner)
    : inner_(inner)
{
}

void InterceptedLink::AddInterceptor(LinkInterceptor& interceptor)
{
    // Only a pointer is kept, so the interceptor must outlive this link. Adding the same one twice
    // makes it asked and told twice.
    interceptors_.push_back(&interceptor);
}

template <typename Forward, typename Complete>
ResultCode InterceptedLink::Run(LinkCall& call, Forward forward, Complete complete)
{
    for (LinkInterceptor* interceptor : interceptors_) {
        // Stops at the first interceptor that returns a fault, and later ones are not asked for
        // this call. Report still tells every one of them, including the one that injected.
        if (const auto fault = interceptor->BeforeCall(call.op)) {
            // Only these two codes leave a detail for the error-code queries. A fault with any
            // other code leaves an earlier stored detail in place.
            if (fault->code == RC_D4_ERROR)
                injectedD4Detail_ = fault->detail;
            if (fault->code == RC_PORT_IO_ERROR)
                injectedIoDetail_ = fault->detail;
            call.rc = fault->code;
            // The call never reaches the inner link, so its out-parameters keep whatever the
            // caller put there.
            call.injected = true;
            Report(call);
            return fault->code;
        }
    }
    // A call that reaches the printer ends the injected state, so the next error-code query asks
    // the inner link again.
    injectedD4Detail_.reset();
    injectedIoDetail_.reset();
    const ResultCode rc = forward();
    call.rc = rc;
    // Runs after rc is set and before Report, so the outputs it adds are part of what interceptors
    // see.
    complete(rc);
    Report(call);
    return rc;
}

void InterceptedLink::Report(const LinkCall& call)
{
    for (LinkInterceptor* interceptor : interceptors_)
        interceptor->AfterCall(call);
}

ResultCode InterceptedLink::PortCloseByOsSw()
{
    LinkCall call(LinkOp::PortCloseByOsSw);
    return Run(
        call, [&] { return inner_.PortCloseByOsSw(); }, [](ResultCode) {});
}

ResultCode InterceptedLink::PortOpenByOsSw(PortNumber port)
{
    LinkCall call(LinkOp::PortOpenByOsSw);
    call.AddArg("port", port);
    return Run(
        call, [&] { return inner_.PortOpenByOsSw(port); }, [](ResultCode) {});
}

ResultCode InterceptedLink::CheckDeviceIDByOsSw()
{
    LinkCall call(LinkOp::CheckDeviceIDByOsSw);
    return Run(
        call, [&] { return inner_.CheckDeviceIDByOsSw(); }, [](ResultCode) {});
}

ResultCode InterceptedLink::GetIoErrorCodeByOsSw(std::int16_t* detail)
{
    LinkCall call(LinkOp::GetIoErrorCodeByOsSw);
    ResultCode rc = RC_OK;
    // Never offered to interceptors. A stored injected detail is handed back instead of asking the
    // inner link, and rc stays RC_OK.
    if (injectedIoDetail_) {
        *detail = *injectedIoDetail_;
    } else {
        rc = inner_.GetIoErrorCodeByOsSw(detail);
    }
    call.rc = rc;
    call.AddOutput("detail", *detail);
    Report(call);
    return rc;
}

ResultCode InterceptedLink::GetModelNameByOsSw(std::span<char, MODEL_NAME_BUFFER_SIZE> buffer)
{
    LinkCall call(LinkOp::GetModelNameByOsSw);
    return Run(
        call, [&] { return inner_.GetModelNameByOsSw(buffer); },
        [&](ResultCode rc) {
            // strnlen keeps the view inside the buffer even without a terminator. On failure the
            // buffer is not read at all.
            if (rc == RC_OK)
                call.text = std::string_view(buffer.data(), strnlen(buffer.data(), buffer.size()));
        });
}

ResultCode InterceptedLink::SetD4CommandRCode(std::uint8_t key1, std::uint8_t key2)
{
    LinkCall call(LinkOp::SetD4CommandRCode);
    call.AddArg("key1", key1);
    call.AddArg("key2", key2);
    return Run(
        call, [&] { return inner_.SetD4CommandRCode(key1, key2); }, [](ResultCode) {});
}

ResultCode InterceptedLink::D4Negotiation(std::uint8_t* flag)
{
    LinkCall call(LinkOp::D4Negotiation);
    return Run(
        call, [&] { return inner_.D4Negotiation(flag); }, [](ResultCode) {});
}

ResultCode InterceptedLink::D4Termination(std::uint8_t* flag)
{
    LinkCall call(LinkOp::D4Termination);
    return Run(
        call, [&] { return inner_.D4Termination(flag); }, [](ResultCode) {});
}

ResultCode InterceptedLink::D4Reset(std::uint8_t* flag)
{
    LinkCall call(LinkOp::D4Reset);
    return Run(
        call, [&] { return inner_.D4Reset(flag); }, [](ResultCode) {});
}

ResultCode InterceptedLink::D4ReadEeprom(std::uint32_t address, std::uint8_t* value, std::uint8_t* flag)
{
    LinkCall call(LinkOp::D4ReadEeprom);
    call.AddArg("addr", address);
    return Run(
        call, [&] { return inner_.D4ReadEeprom(address, value, flag); },
        [&](ResultCode rc) {
            if (rc == RC_OK)
                call.AddOutput("value", *value);
        });
}

ResultCode InterceptedLink::D4WriteEeprom(std::uint32_t address, std::uint8_t value, std::uint8_t* flag)
{
    LinkCall call(LinkOp::D4WriteEeprom);
    call.AddArg("addr", address);
    call.AddArg("value", value);
    return Run(
        call, [&] { return inner_.D4WriteEeprom(address, value, flag); }, [](ResultCode) {});
}

ResultCode InterceptedLink::InquireStatus(PrinterStatusRecord* record, std::uint8_t* flag)
{
    LinkCall call(LinkOp::InquireStatus);
    return Run(
        call, [&] { return inner_.InquireStatus(record, flag); },
        [&](ResultCode rc) {
            if (rc == RC_OK) {
                call.AddOutput("state", record->PrinterState());
                call.AddOutput("error", record->PrinterErrorCode());
            }
        });
}

ResultCode InterceptedLink::SendDataChannel(const std::uint8_t* data, std::uint32_t length, std::uint8_t* flag)
{
    LinkCall call(LinkOp::SendDataChannel);
    call.AddArg("len", length);
    // The span views the caller's bytes without copying them, so interceptors must not keep it
    // after Report returns.
    call.data = std::span<const std::uint8_t>(data, length);
    return Run(
        call, [&] { return inner_.SendDataChannel(data, length, flag); }, [](ResultCode) {});
}

std::int16_t InterceptedLink::GetD4ErrorCode()
{
    LinkCall call(LinkOp::GetD4ErrorCode);
    // Like GetIoErrorCodeByOsSw, this bypasses fault injection. The record carries no rc, because
    // this query returns the detail itself.
    const std::int16_t detail = injectedD4Detail_ ? *injectedD4Detail_ : inner_.GetD4ErrorCode();
    call.AddOutput("detail", detail);
    Report(call);
    return detail;
}

void InterceptedLink::BinaryToHexAscii(std::uint8_t value, char* text)
{
    LinkCall call(LinkOp::BinaryToHexAscii);
    call.AddArg("value", value);
    inner_.BinaryToHexAscii(value, text);
    // The view covers exactly the two characters the conversion writes, and there is no
    // terminator.
    call.text = std::string_view(text, 2);
    Report(call);
}

std::uint8_t InterceptedLink::HexAsciiToBinary(const char* text, std::uint8_t* value)
{
    LinkCall call(LinkOp::HexAsciiToBinary);
    // The returned count and the value are both reported, whatever the conversion made of the
    // text.
    const std::uint8_t converted = inner_.HexAsciiToBinary(text, value);
    call.AddOutput("converted", converted);
    call.AddOutput("value", *value);
    Report(call);
    return converted;
}
