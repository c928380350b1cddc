/*
 * Drives the print channel on a virtual printer and records what it sends. PrintingRig builds the
 * stack on its own virtual clock and hooks SendRecorder to the link. It then opens the link with
 * the factory keys, the USB port and negotiation before any printing object runs. The status,
 * raster, factory, remote and pattern objects all share that one link, and the free helpers build
 * and print byte sequences.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "link/linkinterceptor.h"
#include "printing/factory.h"
#include "printing/printerstatus.h"
#include "printing/raster.h"
#include "printing/remotecomm.h"
#include "printing/testpatterns.h"
#include "recordingfatalstop.h"
#include "scripteddialogservice.h"
#include "virtualclock.h"
#include "virtualprinter/virtualprinterstack.h"

// Every SendDataChannel call as the link saw it, injected failures included.
class SendRecorder final : public LinkInterceptor {
public:
    struct Send {
        std::vector<std::uint8_t> bytes;
        ResultCode rc = RC_OK;
    };

    void AfterCall(const LinkCall& call) override
    {
        if (call.op == LinkOp::SendDataChannel)
            sends.push_back({{call.data.begin(), call.data.end()}, call.rc.value_or(RC_OK)});
    }

    // Bytes of the calls that succeeded, in order.
    std::vector<std::uint8_t> Accepted() const
    {
        std::vector<std::uint8_t> all;
        for (const Send& send : sends) {
            // Sends that failed, injected ones among them, add no bytes.
            if (send.rc == RC_OK)
                all.insert(all.end(), send.bytes.begin(), send.bytes.end());
        }
        return all;
    }

    std::vector<Send> sends;
};

// The print channel on a connected virtual printer, with virtual time,
// scripted boxes and a fatal stop that throws.
class PrintingRig {
public:
    explicit PrintingRig(const VirtualPrinterStack::Options& options = {})
        : stack(clock, options)
    {
        // Attached first, so every call from the opening on passes through the recorder.
        stack.AddInterceptor(sends);
        DeviceLink& link = stack.Link();
        std::uint8_t flag = 0;
        link.SetD4CommandRCode(FACTORY_KEY_1, FACTORY_KEY_2);
        link.PortOpenByOsSw(VirtualPrinterLink::USB_PORT);
        link.D4Negotiation(&flag);
    }

    VirtualPrinter& Printer() { return stack.Printer(); }
    FaultInjector& Faults() { return stack.Faults(); }

    // Declared before the stack, which takes it in its constructor; the members below the stack
    // are built after it and can use its link.
    VirtualClock clock;
    ScriptedDialogService dialogs;
    RecordingFatalStop fatal;
    VirtualPrinterStack stack;
    SendRecorder sends;
    PrinterStatus status{stack.Link()};
    TPRaster raster{stack.Link(), status, dialogs, clock, fatal};
    TPFactory factory{stack.Link()};
    TPRemoteComm remote{raster};
    TestPatterns patterns{raster};
};

inline std::vector<std::uint8_t> Bytes(std::initializer_list<int> values)
{
    std::vector<std::uint8_t> bytes;
    for (const int value : values)
        bytes.push_back(static_cast<std::uint8_t>(value));
    return bytes;
}

inline std::vector<std::uint8_t> Concat(std::initializer_list<std::vector<std::uint8_t>> parts)
{
    std::vector<std::uint8_t> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

inline std::string Hex(const std::vector<std::uint8_t>& bytes)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text;
    for (const std::uint8_t byte : bytes) {
        // High nibble first: 0x1B becomes "1B", so {0x1B, 0x40} reads "1B40".
        text += digits[byte >> 4];
        text += digits[byte & 0x0F];
    }
    return text;
}
