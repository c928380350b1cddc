#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/seededrandom.h"
#include "printing/checkpattern.h"
#include "printing/printfilebuilder.h"
#include "printingrig.h"
#include "sentbytes.h"

// Every generator and print-file writer, failed at each link call in turn.
namespace {

// Every link call in order, and the pattern generator's random state at the
// moment the failing call came back.
class CallLog final : public LinkInterceptor {
public:
    struct Call {
        LinkOp op;
        std::optional<ResultCode> rc;
        bool injected;
    };

    explicit CallLog(const SeededRandom& random)
        : random_(random)
    {
    }

    void AfterCall(const LinkCall& call) override
    {
        calls.push_back({call.op, call.rc, call.injected});
        if (call.injected)
            randomAtFailure = random_;
    }

    std::vector<Call> calls;
    std::optional<SeededRandom> randomAtFailure;

private:
    const SeededRandom& random_;
};

struct Generator {
    const char* name;
    std::function<ResultCode(PrintingRig&, SeededRandom&)> run;
};

void PrintTo(const Generator& g, std::ostream* os)
{
    *os << g.name;
}

const Generator GENERATORS[] = {
    {"Beta", [](PrintingRig& r, SeededRandom&) { return r.patterns.PrintBetaPattern(); }},
    {"DotCheck", [](PrintingRig& r, SeededRandom&) { return r.patterns.PrintDotCheckPattern(); }},
    {"HeadAngular", [](PrintingRig& r, SeededRandom&) { return r.patterns.PrintHeadAngularPattern(); }},
    {"PFAdjust",
     [](PrintingRig& r, SeededRandom& random) { return r.patterns.PrintPFAdjustPattern(r.factory, random); }},
    {"PFCheck", [](PrintingRig& r, SeededRandom& random) { return r.patterns.PrintPFCheckPattern(random); }},
    {"BidAdjust VSD2",
     [](PrintingRig& r, SeededRandom&) { return r.patterns.PrintBidAdjustPattern(r.factory, DOT_VSD2, 10, -3); }},
    {"BidAdjust VSD4",
     [](PrintingRig& r, SeededRandom&) { return r.patterns.PrintBidAdjustPattern(r.factory, DOT_VSD4, 0, 2); }},
    {"BidCheckBlock VSD2'", [](PrintingRig& r, SeededRandom&) { return r.patterns.PrintBidCheckBlock(DOT_VSD2D); }},
    {"BidCheckBlock VSD4", [](PrintingRig& r, SeededRandom&) { return r.patterns.PrintBidCheckBlock(DOT_VSD4); }},
    {"HorizontalAlignment", [](PrintingRig& r, SeededRandom&) { return r.patterns.PrintHorizontalAlignment(); }},
    {"Retsukanzure", [](PrintingRig& r, SeededRandom&) { return r.patterns.PrintRetsukanzure(); }},
    {"FirstDot", [](PrintingRig& r, SeededRandom&) { return r.patterns.PrintFirstDotPattern(); }},
    {"UniD", [](PrintingRig& r, SeededRandom&) { return r.patterns.PrintUniDPattern(); }},
    {"InclinedCarriage", [](PrintingRig& r, SeededRandom&) { return r.patterns.PrintInclinedCarriagePattern(); }},
    {"PwBand", [](PrintingRig& r, SeededRandom&) { return r.patterns.PrintPwBand(); }},
    {"PwMark", [](PrintingRig& r, SeededRandom&) { return r.patterns.PrintPwMark(9, 0); }},
    // Three patterns inside one page: a failure in one must end the page.
    {"HeadCheck", [](PrintingRig& r, SeededRandom&) { return TPCheckPattern(r.raster).PrintHeadCheck(); }},
    {"A3PlusCheckPage",
     [](PrintingRig& r, SeededRandom&) {
         const auto fields = [](A3PlusPageFields& f) {
             f = {"412", "0000000000000000000000000", "ABCDE12345K3F8H2A7", "0000090A0B", 0, 33, 44};
             return RC_OK;
         };
         return TPCheckPattern(r.raster).PrintA3PlusCheckPage(fields, r.status);
     }},
    {"ClipFile", [](PrintingRig& r, SeededRandom&) { return PrintFileBuilder(r.raster, r.remote).WriteClip(); }},
    {"CutPositionFile",
     [](PrintingRig& r, SeededRandom&) { return PrintFileBuilder(r.raster, r.remote).WriteCutPosition(); }},
    {"PixelShiftFile",
     [](PrintingRig& r, SeededRandom&) { return PrintFileBuilder(r.raster, r.remote).WritePixelShift(); }},
};

struct Fault {
    const char* name;
    ResultCode code;
    std::int16_t detail;
};

// A link that stops answering, and a D4 error the writer does not retry.
const Fault FAULTS[] = {
    {"no response", RC_NO_RESPONSE, 0},
    {"D4 error 7", RC_D4_ERROR, 7},
};

// The counted calls of a clean run (those a fault can hit), by kind. The run
// is the same up to any failing call, so call k of a failing run is call k
// here.
class CallKinds final : public LinkInterceptor {
public:
    enum Kind {
        CHUNK,
        SHORT_SEND,
        FACTORY_COMMAND,
        REFUSED_SEND,
        STATUS_READ,
        OTHER,
        KIND_COUNT
    };

    void AfterCall(const LinkCall& call) override
    {
        if (!call.rc)
            return;
        if (call.op == LinkOp::InquireStatus)
            kinds.push_back(STATUS_READ);
        else if (call.op != LinkOp::SendDataChannel)
            kinds.push_back(OTHER);
        else if (*call.rc != RC_OK)
            kinds.push_back(REFUSED_SEND);
        else if (call.data.size() >= 2 && call.data[0] == 0x1B && call.data[1] == 0x7C)
            kinds.push_back(FACTORY_COMMAND);
        else
            kinds.push_back(call.data.size() == 1000 ? CHUNK : SHORT_SEND);
    }

    std::vector<Kind> kinds;
};

// Which calls to fail (1-based), and one past the last, which the
// generator must finish without reaching. A full sweep of every generator
// took about 40 s in a Debug build, so past FULL_SWEEP_CALLS calls k is
// sampled: the first and last calls, and of every kind of call its first
// three, last three and four spread between. The sanitizer build, several
// times slower, sweeps fewer calls whole and takes two of each end and two
// between.
#ifdef PICTAVA_SWEEP_SAMPLED
constexpr std::size_t FULL_SWEEP_CALLS = 30;
constexpr std::size_t KIND_ENDS = 2;
constexpr std::size_t KIND_SPREAD = 2;
#else
constexpr std::size_t FULL_SWEEP_CALLS = 80;
constexpr std::size_t KIND_ENDS = 3;
constexpr std::size_t KIND_SPREAD = 5;
#endif

std::vector<int> CallsToFail(const std::vector<CallKinds::Kind>& kinds)
{
    const std::size_t n = kinds.size();
    std::set<std::size_t> picked;
    const auto pickRange = [&](const std::vector<std::size_t>& at) {
        const std::size_t m = at.size();
        for (std::size_t i = 0; i < m; ++i) {
            if (i < KIND_ENDS || i + KIND_ENDS >= m || i % std::max<std::size_t>(1, m / KIND_SPREAD) == 0)
                picked.insert(at[i]);
        }
    };
    if (n <= FULL_SWEEP_CALLS) {
        for (std::size_t i = 0; i < n; ++i)
            picked.insert(i);
    } else {
        for (std::size_t i = 0; i < n; ++i) {
            if (i < 4 || i + 4 >= n)
                picked.insert(i);
        }
        for (int kind = 0; kind < CallKinds::KIND_COUNT; ++kind) {
            std::vector<std::size_t> at;
            for (std::size_t i = 0; i < n; ++i) {
                if (kinds[i] == kind)
                    at.push_back(i);
            }
            pickRange(at);
        }
    }
    std::vector<int> ks;
    for (const std::size_t i : picked)
        ks.push_back(static_cast<int>(i) + 1);
    ks.push_back(static_cast<int>(n) + 1);
    return ks;
}

class GeneratorSweepTest : public ::testing::TestWithParam<Generator> { };

// Failing link call k (paper waits on a full input buffer included): the
// generator returns that call's code, the link hears nothing after it but
// the job writer's read of a D4 error's detail, no dither byte is drawn
// after it (factory commands are link calls, so the trace covers them), and
// the next job on the same writer is not poisoned.
TEST_P(GeneratorSweepTest, StopsAtTheFailingLinkCall)
{
    const Generator& g = GetParam();
    std::vector<CallKinds::Kind> kinds;
    std::vector<std::uint8_t> cleanStream;
    {
        SentBytes sent;
        PrintingRig clean;
        SeededRandom random(7);
        CallKinds log;
        clean.stack.AddInterceptor(log);
        clean.stack.AddInterceptor(sent);
        ASSERT_EQ(g.run(clean, random), RC_OK);
        kinds = log.kinds;
        cleanStream = sent.bytes;
    }
    const std::vector<int> ks = CallsToFail(kinds);
    for (const Fault& fault : FAULTS) {
        for (const int k : ks) {
            SCOPED_TRACE(std::string(fault.name) + " at link call " + std::to_string(k) + " of "
                         + std::to_string(kinds.size()));
            SentBytes rerun;
            PrintingRig rig;
            SeededRandom random(7);
            CallLog log(random);
            rig.stack.AddInterceptor(log);
            rig.Faults().FailCall(k, fault.code, fault.detail);

            const ResultCode rc = g.run(rig, random);
            if (static_cast<std::size_t>(k) > kinds.size()) {
                EXPECT_TRUE(rig.Faults().HasFaults()) << "the generator made more calls than its clean run";
                EXPECT_EQ(rc, RC_OK);
                continue;
            }
            EXPECT_EQ(rc, fault.code);

            const auto failed = std::find_if(log.calls.begin(), log.calls.end(),
                                             [](const CallLog::Call& call) { return call.injected; });
            ASSERT_NE(failed, log.calls.end());
            std::vector<LinkOp> after;
            for (auto it = failed + 1; it != log.calls.end(); ++it)
                after.push_back(it->op);
            // Factory commands never read the detail; the job writer reads it once.
            const bool readsDetail = fault.code == RC_D4_ERROR && failed->op == LinkOp::SendDataChannel;
            if (readsDetail && after == std::vector<LinkOp>{LinkOp::GetD4ErrorCode})
                after.clear();
            EXPECT_TRUE(after.empty()) << after.size() << " link calls after the failing one, the first "
                                       << LinkOpNames::Name(after.front());

            ASSERT_TRUE(log.randomAtFailure.has_value());
            SeededRandom atFailure = *log.randomAtFailure;
            for (int draw = 0; draw < 4; ++draw)
                ASSERT_EQ(atFailure.Next(), random.Next()) << "a dither byte was drawn after the failure";

            // The same generator run clean sends exactly the clean run's
            // stream: no byte of the failed run goes out ahead of it. The
            // printer, on a new channel as after Get Status, reads it whole.
            rig.Faults().Clear();
            rig.Printer().NewChannel();
            const std::size_t errors = rig.Printer().ProtocolErrorCount();
            rig.stack.AddInterceptor(rerun);
            SeededRandom again(7);
            EXPECT_EQ(g.run(rig, again), RC_OK);
            EXPECT_TRUE(rerun.bytes == cleanStream)
                << "the rerun sent " << rerun.bytes.size() << " bytes, the clean run " << cleanStream.size();
            EXPECT_EQ(rig.Printer().ProtocolErrorCount(), errors);

            rerun.bytes.clear();
            EXPECT_EQ(rig.patterns.PrintPwMark(1, 1), RC_OK) << "the next job failed";
            if (HasFatalFailure())
                return;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Generators, GeneratorSweepTest, ::testing::ValuesIn(GENERATORS),
                         [](const ::testing::TestParamInfo<Generator>& param) {
                             std::string name = param.param.name;
                             std::replace_if(
                                 name.begin(), name.end(),
                                 [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
                             return name;
                         });

} // namespace
