// Faults on the wire at several points of every transfer: a fault that lasts makes the host
// report failure and leaves the keyboard's memory (for writes) or the host's copy (for reads)
// as it was; a fault of one report is mended by a retry and nothing is done twice.
#include "tests/hidprotocol/ProtocolTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

using Fault = InProcessTransport::Fault;

struct Operation {
    const char* name;
    int commitSteps;  // Busy answers before a commit is done
    bool writes;      // the keyboard's memory changes only when it works
    // Runs the call; `host` holds the host's copy for reads.
    std::function<bool(ProtocolLink&, protocol::KeyArrays& keysRead, protocol::Lights& lightsRead)> run;
    // Whether the keyboard holds the new data (writes) or the host read it (reads).
    std::function<bool(const ProtocolLink&, const protocol::KeyArrays&, const protocol::Lights&)> arrived;
};

const std::vector<std::uint8_t> kImage = sampleImage(300);
const std::vector<std::uint8_t> kOldImage = {1, 2, 3};

std::vector<Operation> operations()
{
    auto writeKeys = [](ProtocolLink& l, protocol::KeyArrays&, protocol::Lights&) {
        return l.host.writeKeys(sampleKeys(), {});
    };
    auto keysStored = [](const ProtocolLink& l, const protocol::KeyArrays&, const protocol::Lights&) {
        return l.storage.keys == sampleKeys();
    };
    auto writeFirmware = [](ProtocolLink& l, protocol::KeyArrays&, protocol::Lights&) {
        return l.host.writeFirmware(kImage, {});
    };
    auto firmwareStored = [](const ProtocolLink& l, const protocol::KeyArrays&, const protocol::Lights&) {
        return l.storage.firmware == kImage;
    };
    return {
        {"writeKeys", 0, true, writeKeys, keysStored},
        {"writeKeys, slow commit", 3, true, writeKeys, keysStored},
        {"writeLights", 0, true,
         [](ProtocolLink& l, protocol::KeyArrays&, protocol::Lights&) { return l.host.writeLights(sampleLights()); },
         [](const ProtocolLink& l, const protocol::KeyArrays&, const protocol::Lights&) {
             return l.storage.lights == sampleLights();
         }},
        {"writeFirmware", 0, true, writeFirmware, firmwareStored},
        {"writeFirmware, slow commit", 2, true, writeFirmware, firmwareStored},
        {"readKeys", 0, false,
         [](ProtocolLink& l, protocol::KeyArrays& keys, protocol::Lights&) { return l.host.readKeys(keys, {}); },
         [](const ProtocolLink&, const protocol::KeyArrays& keys, const protocol::Lights&) {
             return keys == sampleKeys();
         }},
        {"readLights", 0, false,
         [](ProtocolLink& l, protocol::KeyArrays&, protocol::Lights& lights) { return l.host.readLights(lights); },
         [](const ProtocolLink&, const protocol::KeyArrays&, const protocol::Lights& lights) {
             return lights == sampleLights();
         }},
    };
}

// A keyboard holding the old data for writes, and the new data for reads to fetch.
std::unique_ptr<ProtocolLink> linkFor(const Operation& op)
{
    auto link = std::make_unique<ProtocolLink>();
    link->firmware.setCommitSteps(op.commitSteps);
    link->storage.keys = op.writes ? oldKeys() : sampleKeys();
    link->storage.lights = op.writes ? protocol::Lights{} : sampleLights();
    link->storage.firmware = kOldImage;
    return link;
}

bool keyboardAsBefore(const ProtocolLink& link)
{
    return link.storage.keys == oldKeys() && link.storage.lights == protocol::Lights{} &&
           link.storage.firmware == kOldImage;
}

// How many reports the operation puts on the wire when nothing goes wrong.
int reportsOf(const Operation& op)
{
    auto link = linkFor(op);
    protocol::KeyArrays keys;
    protocol::Lights lights{};
    EXPECT_TRUE(op.run(*link, keys, lights)) << op.name;
    return link->wire.reportsCarried();
}

const char* faultName(Fault fault)
{
    switch (fault) {
    case Fault::Short:
        return "short report";
    case Fault::BadCrc:
        return "bad CRC";
    case Fault::Lost:
        return "timeout";
    case Fault::Disconnect:
        return "disconnect";
    }
    return "?";
}

// The reports a lasting fault may strike and still leave a write undone: every one before the
// keyboard takes the data. (The answer to the final commit comes after it; see below.)
std::vector<int> pointsBeforeTheData(int reports)
{
    const int lastRequest = reports - 2;
    return {0, 1, (reports / 2) & ~1, (reports / 2) | 1, lastRequest};
}

TEST(ProtocolFaults, ALastingFaultFailsTheCallAndKeepsTheOldData)
{
    for (const Operation& op : operations()) {
        const int reports = reportsOf(op);
        for (const Fault fault : {Fault::Short, Fault::BadCrc, Fault::Lost, Fault::Disconnect}) {
            for (const int at : pointsBeforeTheData(reports)) {
                SCOPED_TRACE(std::string(op.name) + ", " + faultName(fault) + " from report " + std::to_string(at) +
                             " of " + std::to_string(reports));
                auto link = linkFor(op);
                link->wire.injectFault(fault, at, InProcessTransport::kEveryReport);
                protocol::KeyArrays keys = oldKeys();
                protocol::Lights lights{};
                EXPECT_FALSE(op.run(*link, keys, lights));
                if (fault == Fault::Disconnect)
                    EXPECT_EQ(link->host.lastError(), "the keyboard was unplugged during the transfer");
                else
                    EXPECT_NE(link->host.lastError(), "");
                if (op.writes) {
                    EXPECT_TRUE(keyboardAsBefore(*link));
                } else {
                    EXPECT_EQ(keys, oldKeys()) << "the host's copy changed";
                    EXPECT_EQ(lights, protocol::Lights{}) << "the host's copy changed";
                }
            }
        }
    }
}

TEST(ProtocolFaults, OneDamagedOrLostReportIsSentAgainAndNothingIsDoneTwice)
{
    for (const Operation& op : operations()) {
        const int reports = reportsOf(op);
        std::vector<int> points = pointsBeforeTheData(reports);
        points.push_back(reports - 1);  // the answer to the commit
        for (const Fault fault : {Fault::Short, Fault::BadCrc, Fault::Lost}) {
            for (const int at : points) {
                SCOPED_TRACE(std::string(op.name) + ", " + faultName(fault) + " at report " + std::to_string(at));
                auto link = linkFor(op);
                link->wire.injectFault(fault, at);
                protocol::KeyArrays keys;
                protocol::Lights lights{};
                EXPECT_TRUE(op.run(*link, keys, lights)) << link->host.lastError();
                EXPECT_TRUE(op.arrived(*link, keys, lights));
            }
        }
    }
}

TEST(ProtocolFaults, ARequestIsSentThreeTimesBeforeTheHostGivesUp)
{
    // Reports 1, 3, 5 are the answers to the first, second and third sending.
    for (const int lostAnswers : {2, 3}) {
        ProtocolLink link;
        for (int i = 0; i < lostAnswers; ++i) link.wire.injectFault(Fault::Lost, 2 * i + 1);
        std::string version;
        EXPECT_EQ(link.host.identify(version), lostAnswers < 3) << lostAnswers;
        if (lostAnswers == 3) {
            EXPECT_EQ(link.host.lastError(), "the keyboard did not answer (Identify)");
        }
    }
}

TEST(ProtocolFaults, DamagedAnswersAreNamedAsSuch)
{
    ProtocolLink link;
    link.wire.injectFault(Fault::BadCrc, 1, InProcessTransport::kEveryReport);
    std::string version;
    EXPECT_FALSE(link.host.identify(version));
    EXPECT_EQ(link.host.lastError(), "the keyboard's answers arrive damaged (Identify)");
}

// The one point the host can't know: the keyboard took the set, then its answer was lost for
// good. The host reports failure; the keyboard holds the new set, whole.
TEST(ProtocolFaults, ACommitWhoseAnswerIsLostForGoodIsReportedAsAFailure)
{
    ProtocolLink link;
    link.storage.keys = oldKeys();
    link.wire.injectFault(Fault::Disconnect, reportsOf(operations().front()) - 1);
    EXPECT_FALSE(link.host.writeKeys(sampleKeys(), {}));
    EXPECT_EQ(link.storage.keys, sampleKeys());
}

}  // namespace
