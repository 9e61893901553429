/*
 * Maps firmware result codes, and the failure to read the version, to fixed Chinese or English
 * texts. result scans a small table by code, and inLanguage picks a column by comparing the
 * language string. A language that matches neither column leaves the view empty, which gives an
 * empty QString.
 */
#include "firmware/FirmwareMessages.h"

#include "device/FirmwareFile.h"
#include "firmware/FirmwareUpload.h"
#include "windowtables/SkinButton.h"

#include <array>
#include <string_view>

namespace {

struct Texts {
    int code;
    std::u16string_view chinese;
    std::u16string_view english;
};

constexpr std::array<Texts, 4> kResults = {{
    {FirmwareUpload::Downloaded,
     u"固件下载完成。\r\n请勿插拔USB直至三个状态指示灯同时闪烁则固件更新完成，请拔下USB重新上电。",
     u"The Firmware is downloaded successfully.\r\nPlease keep the USB plug in until three indicator lights "
     u"flash simultaneously.\r\nThen firmware updated completely,pleased unplug the USB and plug in."},
    {FirmwareUpload::DownloadFailed, u"固件下载失败!", u"Firmware download failed."},
    {FirmwareUpload::CannotOpenFile, u"打开固件文件失败", u"Can't open firmware file"},
    {FirmwareUpload::FileTooLarge, u"固件文件过大（超过 64 MiB）",
     u"The firmware file is too large (more than 64 MiB)"},
}};
// 64 << 20 is 67108864 bytes, so changing FirmwareFile::kMaxBytes stops compilation until the
// texts that name 64 MiB are changed too.
static_assert(FirmwareFile::kMaxBytes == std::int64_t{64} << 20, "the message names the limit");

// The code is never looked up: this entry only goes straight to inLanguage.
constexpr Texts kVersionFailed = {0, u"读取键盘版本失败", u"Failed on reading keyboard version infomation"};

QString inLanguage(const Texts& texts, const std::string& language)
{
    std::u16string_view text;
    if (language == LanguageCode::Chinese)
        text = texts.chinese;
    else if (language == LanguageCode::English)
        text = texts.english;
    // For an unmatched language text is still an empty view, so an empty QString results.
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

QString FirmwareMessages::result(std::uintptr_t code, const std::string& language)
{
    for (const Texts& texts : kResults)
        if (static_cast<std::uintptr_t>(texts.code) == code) return inLanguage(texts, language);
    return QString();
}

QString FirmwareMessages::versionReadFailed(const std::string& language)
{
    return inLanguage(kVersionFailed, language);
}
