/*
 * Lists the player's letters, opens one at a time and collects attachments from the open letter or
 * from all of them. Each collection stores the new wallet, then tells the player what came in, and
 * confirming that message loads the list again. The lobby state decides which handler the
 * confirmation reaches. Loading a list drops the selection, so a letter is open only after a tap
 * or after the automatic opening that follows clickBtnPost.
 */
#include "scenes/main/post_box.h"

#include "core/numbers.h"
#include "core/scene/relays.h"
#include "core/scene/widgets.h"
#include "scenes/common/pictures.h"
#include "scenes/main/record_fields.h"

namespace sixfold::main {
namespace {

// Bases of two text id ranges: a letter of type 2 is labelled with text 3002, and one with code 5
// takes text 4005 as its body.
constexpr int kFirstLabel = 3000, kFirstBody = 4000;

const Fields<postData> kPostFields{{"index", &postData::index},
                                   {"type", &postData::type},
                                   {"code", &postData::code},
                                   {"text", &postData::text},
                                   {"time", &postData::time}};

// Turns each two-character sequence of backslash and n into a real line break. The search resumes
// at the replaced spot, so the text is walked through once.
std::string withLineBreaks(std::string text) {
    for (std::size_t at = 0; (at = text.find("\\n", at)) != std::string::npos;) text.replace(at, 2, "\n");
    return text;
}

}  // namespace

PostBox::PostBox(Lobby& lobby)
    : lobby_(lobby),
      panel_(lobby["panelPost"]),
      ui_(panel_["Ui"]),
      list_(ui_["View"], lobby.prototype("postItem")) {
    relayRewardCards(ui_, ui_, "Attach_", restingPlace);
    lobby.bind("clickBtnPost", [this] { clickBtnPost(); });
    lobby.bind("clickBtnPostClose", [this] { clickBtnPostClose(); });
    lobby.bind("clickBtnPostGet", [this] { clickBtnPostGet(); });
    lobby.bind("clickBtnPostAllGet", [this] { clickBtnPostAllGet(); });
    relayTaps(list_.view(), "post_", [this](std::int64_t index) { selectPost(saturate(index)); });
    lobby.onBackKey(SCENE_STATE::POST, [this] { clickBtnPostClose(); });
    // The back key acts as the pop-up's own button here, so leaving the message also loads the new
    // list.
    lobby.onBackKey(SCENE_STATE::POST_GET, [this] { lobby_.clickPop1(); });
    lobby.onPop1(SCENE_STATE::POST_GET, [this] { netPost(); });
    lobby.onPop1(SCENE_STATE::POST_GET_ALL, [this] { netPost(); });
}

void PostBox::clickBtnPost() {
    lobby_.playClick();
    list_.scroll().scrollToStart();
    // Set only when the player opens the box. The reloads after collecting come through netPost
    // alone and therefore leave the letter pane blank.
    checkFirst_ = true;
    netPost();
}

void PostBox::clickBtnPostClose() {
    lobby_.playClick();
    list_.clear();
    putAwayRewardCard(ui_);
    panel_.hide();
    lobby_.setState(SCENE_STATE::MAIN);
}

void PostBox::netPost() {
    showPostBase();
    const int language = lobby_.game.settings.getInt(myPrefs::uLang, ENUM_TEXT_TYPE::EN);
    lobby_.request("0410_main_post.php", lobby_.accountForm().add("lang", language), SCENE_STATE::MAIN,
                   [this](const Reply& reply) { requestPost(reply); });
}

// Puts the panel into its waiting look before the request goes out: nothing is selected, and the
// button for collecting everything stays covered until showPostItem knows whether there are
// letters.
void PostBox::showPostBase() {
    panel_.show();
    ui_["TextEmpty"].hide();
    setCovered(ui_["BtnAll"], true);
    selectPostIdx_ = -1;
    showLetter(false);
}

void PostBox::requestPost(const Reply& reply) {
    if (lobby_.refused(reply)) {
        panel_.hide();
        return;
    }
    std::vector<postData> posts;
    for (const Reply& row : reply["post"])
        posts.emplace_back(row.read(kPostFields)).attachments = readRewardSlots(row, {.gEx = true});

    // The list must be stored before showPostItem and showPostDetail run, as both read mPost_.
    mPost_ = std::move(posts);
    lobby_.setState(SCENE_STATE::POST);
    showPostItem();
    // The emptiness test comes first so that an empty list does not use up the flag; it then still
    // holds for the next list that has letters.
    if (!mPost_.empty() && std::exchange(checkFirst_, false)) {
        selectPostIdx_ = mPost_.front().index;
        showPostDetail();
    }
}

void PostBox::showPostItem() {
    list_.show(mPost_, [](Node& row, const postData& post) {
        // The row's name carries the letter's index. The tap relay and list_.select both find the
        // row by this "post_" name, so the three must agree.
        row.setName(numbered("post_", post.index));
        row["TextType"].setTextId(saturatingAdd(kFirstLabel, post.type));
        row["TextTime"].setText(post.time);
    });
    setCovered(ui_["BtnAll"], mPost_.empty());
    ui_["TextEmpty"].show(mPost_.empty());
    ui_["Contents"].show(!mPost_.empty());
}

void PostBox::selectPost(int index) {
    lobby_.playClick();
    selectPostIdx_ = index;
    showPostDetail();
}

// Shows the letter that selectPostIdx_ names, so callers set that first. If the index is not in
// the list, the letter pane is left as it was.
void PostBox::showPostDetail() {
    list_.select(numbered("post_", selectPostIdx_));
    const postData* post = findRow(mPost_, &postData::index, selectPostIdx_);
    if (!post) return;
    showLetter(true);
    ui_["Contents/Text"].setText(
        lobby_.texts.format(saturatingAdd(kFirstBody, post->code), withLineBreaks(post->text)));
    Node& row = ui_["Contents/Attach"];
    showAttachments(lobby_, row, post->index, post->attachments);
    placeInRow(row, kRewardPlaces, kRewardPitch);
    centreOnPlaces(row, kRewardPlaces, kRewardPitch);
}

void PostBox::showLetter(bool shown) {
    for (const char* part : {"Text", "Rule", "Attach", "Btn"}) ui_["Contents"][part].show(shown);
    ui_["Contents/Blank"].show(!shown);
}

void PostBox::clickBtnPostGet() {
    lobby_.playClick();
    if (selectPostIdx_ == -1) return;
    // The selection is cleared as the request leaves, so a second tap finds -1 and sends nothing.
    // After a refusal the player has to pick the letter again.
    netPostGet(std::exchange(selectPostIdx_, -1));
    showLetter(false);
}

void PostBox::netPostGet(int index) {
    lobby_.request("0411_main_post_receive.php", lobby_.accountForm().add("pIdx", index), SCENE_STATE::POST,
                   [this](const Reply& reply) { requestPostGet(reply); });
}

void PostBox::requestPostGet(const Reply& reply) {
    if (lobby_.refused(reply)) return;
    const Reply data = reply["data"][0];
    const RewardSlots received = readRewardSlots(data, {.gIdx = true, .gState = true});
    std::string lines;
    // Builds one line per reward, with breaks only between lines. Empty slots are skipped; if all
    // are empty, the text stays empty and showReceived shows no message.
    for (const Reward& reward : received) {
        if (!reward.empty()) lines += (lines.empty() ? "" : "\n") + receivedLine(reward);
    }
    storeWallet(data);
    showReceived(SCENE_STATE::POST_GET, std::move(lines));
    lobby_.showPopHeroes(received);
}

std::string PostBox::receivedLine(const Reward& reward) const {
    std::string name = rewardName(lobby_.texts, reward.gName);
    // Any state other than 1 adds the REPLACE text in brackets after the reward's name.
    if (reward.gState != 1) name += "(" + lobby_.texts.getText(ENUM_UI::REPLACE) + ")";
    return formatText("<color=#ffffff>{0} X </color><color=#ffff00>{1}</color>", name, reward.gAmount);
}

void PostBox::clickBtnPostAllGet() {
    // The cover also blocks the action itself, both while a list is loading and when there are no
    // letters.
    if (isCovered(ui_["BtnAll"])) return;
    lobby_.playClick();
    netPostGetAll();
}

void PostBox::netPostGetAll() {
    lobby_.request("0412_main_post_receive_all.php", lobby_.accountForm(), SCENE_STATE::POST,
                   [this](const Reply& reply) { requestPostGetAll(reply); });
}

// This reply is read for a count, not for single rewards, so the message gives a number and no
// heroes are shown. A count of 0 leads straight to the new list.
void PostBox::requestPostGetAll(const Reply& reply) {
    if (lobby_.refused(reply)) return;
    const Reply data = reply["data"][0];
    const int count = data["getCnt"].integer();
    storeWallet(data);
    showReceived(SCENE_STATE::POST_GET_ALL,
                 count > 0 ? lobby_.texts.format(ENUM_POPUP1::POSTMSG2, count) : "");
}

void PostBox::storeWallet(const Reply& data) {
    mainstr& player = lobby_.stores.mData;
    // The result overwrites the whole record, so the current one is passed in as the base for
    // everything the reply's fields do not cover.
    player = data.read(purseFields().with({{"post", &mainstr::post}}), player);
    lobby_.showMain();
}

void PostBox::showReceived(int state, std::string body) {
    // The state is set before the pop-up appears because the confirmation handlers are registered
    // per state. Without a text there is nothing to confirm, and netPost is called directly, just
    // as the confirmation would do.
    lobby_.setState(state);
    if (body.empty()) {
        netPost();
    } else {
        lobby_.showPopUp1(ENUM_UI::GETOK, std::move(body));
    }
}

}  // namespace sixfold::main
