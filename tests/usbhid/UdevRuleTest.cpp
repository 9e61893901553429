// The udev rule, read as udev reads it: each rule is one line of comma-separated KEY op "value"
// pairs. This machine runs no udev daemon and has no hidraw device to test the rule against
// (udevadm test needs one), so the rule is checked by its content: every rule gives the seat's
// user the keyboard's hidraw node, and names the IDs of the code's table, not others.
#include "hidprotocol/UsbIds.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace {

using Rule = std::multimap<std::string, std::string>;  // "KEY op" -> value

std::vector<Rule> readRules(const std::string& path, std::vector<std::string>& unreadable)
{
    std::vector<Rule> rules;
    std::ifstream in(path);
    const std::regex pair(R"re(^\s*([A-Za-z]+(\{[^}]*\})?)\s*(==|!=|\+=|-=|:=|=)\s*"([^"]*)"\s*(,|$))re");
    for (std::string line; std::getline(in, line);) {
        if (line.find_first_not_of(" \t") == std::string::npos || line[line.find_first_not_of(" \t")] == '#') continue;
        Rule rule;
        std::string rest = line;
        std::smatch m;
        while (!rest.empty() && std::regex_search(rest, m, pair)) {
            rule.emplace(m[1].str() + " " + m[3].str(), m[4].str());
            rest = m.suffix();
        }
        if (!rest.empty()) unreadable.push_back(line);
        rules.push_back(rule);
    }
    return rules;
}

std::string hex4(unsigned value, bool upper)
{
    char text[5];
    std::snprintf(text, sizeof text, upper ? "%04X" : "%04x", value);
    return text;
}

TEST(UdevRule, EveryRuleOpensTheKeyboardsHidrawNodeToTheSeatsUser)
{
    std::vector<std::string> unreadable;
    const std::vector<Rule> rules = readRules(VT_UDEV_RULE, unreadable);
    EXPECT_EQ(unreadable, std::vector<std::string>{}) << "lines udev would not read";
    ASSERT_FALSE(rules.empty());

    const UsbId id = UsbIds::kKeyboard;
    const std::string kernels = "0003:" + hex4(id.vendor, true) + ":" + hex4(id.product, true) + ".*";
    bool usb = false;
    bool anyBus = false;
    for (const Rule& rule : rules) {
        EXPECT_EQ(rule.count("SUBSYSTEM =="), 1u);
        EXPECT_EQ(rule.find("SUBSYSTEM ==")->second, "hidraw");
        EXPECT_EQ(rule.count("TAG +="), 1u);
        EXPECT_EQ(rule.find("TAG +=")->second, "uaccess");
        EXPECT_EQ(rule.count("MODE ="), 0u) << "uaccess, not a node open to everyone";
        if (rule.count("ATTRS{idVendor} ==")) {
            usb = true;
            EXPECT_EQ(rule.find("ATTRS{idVendor} ==")->second, hex4(id.vendor, false));
            EXPECT_EQ(rule.find("ATTRS{idProduct} ==")->second, hex4(id.product, false));
        } else {
            anyBus = true;
            ASSERT_EQ(rule.count("KERNELS =="), 1u);
            EXPECT_EQ(rule.find("KERNELS ==")->second, kernels);
        }
    }
    EXPECT_TRUE(usb) << "a rule for the keyboard on USB";
    EXPECT_TRUE(anyBus) << "a rule by the HID name, for the virtual keyboard";
}

TEST(UdevRule, TheReaderCatchesARuleUdevWouldNotRead)
{
    // The check above is only as good as its reader: a missing quote must show.
    const std::string path = ::testing::TempDir() + "bad.rules";
    std::ofstream(path) << "SUBSYSTEM==\"hidraw\", TAG+=\"uaccess\n";
    std::vector<std::string> unreadable;
    readRules(path, unreadable);
    EXPECT_EQ(unreadable.size(), 1u);
}

}  // namespace
