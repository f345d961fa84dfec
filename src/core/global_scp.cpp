/*
 * Tracks scene changes, builds the web addresses and decides which tutorial is due. tutoVal holds
 * what the server asks for, settings what this device has finished; checkTutoData() compares the
 * two.
 */
#include "core/global_scp.h"

#include <utility>

#include "core/config.h"
#include "core/settings.h"
#include "core/text_format.h"

namespace sixfold {

void globalScp::sceneChange(int scene) {
    beforeScene = std::exchange(nowScene, scene);
}

void globalScp::setServerDNS(const Config& config) {
    dns = formatText("https://{0}/02_qx/{1}_sv/", config.gameHost, gameVersion::serverVer);
    const std::string site = "https://" + config.webHost;
    privacy_kr = site + "/privacy_kr.html";
    privacy_en = site + "/privacy_en.html";
    term_kr = site + "/terms_kr.html";
    term_en = site + "/terms_en.html";
}

void globalScp::initTutoData(Settings& settings) {
    tutoVal = {};
    bTutoData = true;
    nowTutoIdx = -1;
    // The first flag stands for all of them: once it exists, the stored flags are left alone.
    if (settings.hasKey(myPrefs::tuto[0])) return;
    for (const std::string_view key : myPrefs::tuto) settings.setInt(key, 0);
    settings.save();
}

// Missing flags count as unfinished. The lowest due index wins, and nowTutoIdx keeps its value
// when nothing is due.
bool globalScp::checkTutoData(const Settings& settings) {
    const bool hasFlags = settings.hasKey(myPrefs::tuto[0]);
    for (std::size_t index = 0; index < tutoVal.size(); ++index) {
        const bool finished = hasFlags && settings.getInt(myPrefs::tuto[index]) != 0;
        if (tutoVal[index] == 1 && !finished) {
            nowTutoIdx = static_cast<int>(index);
            return true;
        }
    }
    return false;
}

}  // namespace sixfold
