// The post box, and the coupons that fill it.

#include <fmt/chrono.h>

#include <algorithm>
#include <cctype>

#include "server/endpoints.h"
#include "server/held_for_you.h"
#include "server/lobby.h"
#include "server/rewards.h"

namespace sixfold::server {
namespace {

// Lists and empties a player's post box, and turns coupon codes into letters for it. Listing,
// receiving one letter and receiving them all apply the same isReceivable test, so a letter left
// out of the list cannot be taken either. A coupon grants nothing itself: it delivers a letter,
// whose attachments are received like those of other letters. The handlers that change the box
// build their answer after the change, so the wallet and the count of letters are the new ones.
constexpr int kNoSuchPost = 91054;
constexpr int kNoSuchCoupon = 91076;
constexpr int kCouponUsed = 91077;
constexpr int kCouponAccepted = 91081;

Row walletAndPostCount(const Request& request) {
    return walletRow(request.player).add("post", receivableLetters(request.catalogue, request.player));
}

Reply listPosts(Request& request) {
    Reply reply;
    reply.list("post");
    for (const auto& [id, post] : request.player.posts) {
        // A letter holding what the catalogue lacks waits, unlisted, for a catalogue that has it.
        if (!isReceivable(request.catalogue, post)) continue;
        // The date is the day in the server's own time zone.
        const std::string date = fmt::format("{:%Y-%m-%d}", fmt::localtime(post.sentAt));
        reply.add(
            "post",
            Row{{"index", id}, {"type", post.type}, {"code", post.code}, {"text", post.text}, {"time", date}}
                .add(rewardSlots(request.catalogue, post.attachments)));
    }
    return reply;
}

Reply receivePost(Request& request) {
    // Extracting takes the letter out of the box at once, so the count of letters below no longer
    // includes it. The node then owns the letter, which keeps `sent` valid to the end. An unknown
    // id gives an empty node, which must be ruled out before mapped() is read.
    const auto post = request.player.posts.extract(request.form.number("pIdx"));
    require(!post.empty() && isReceivable(request.catalogue, post.mapped()), kNoSuchPost);
    const std::vector<Reward>& sent = post.mapped().attachments;
    std::vector<Reward> given;
    given.reserve(sent.size());
    for (const Reward& attachment : sent) given.push_back(grant(request, attachment));

    Row data = walletAndPostCount(request).add(rewardSlots(request.catalogue, given));
    for (std::size_t slot = 0; slot < kRewardSlots; ++slot) {
        // True only where the player got exactly what was sent. With two attachments, the second
        // granted as something else, gState1 is true and gState2 false, and the slots past the
        // second are false too.
        const bool asSent = slot < sent.size() && given[slot] == sent[slot];
        data.add(fmt::format("gState{}", slot + 1), asSent);
    }
    return Reply().add("data", data);
}

// A letter that cannot be received whole stays in the box.
Reply receiveAllPosts(Request& request) {
    // The loop runs over a copy, because erasing from the map being walked would invalidate the
    // iterator in use.
    const std::map<int, Post> posts = request.player.posts;
    for (const auto& [id, post] : posts) {
        if (isReceivable(request.catalogue, post) &&
            grantWhole(request.catalogue, request.player, post.attachments))
            request.player.posts.erase(id);
    }
    // Five letters before and two after give 3 received.
    const std::size_t received = posts.size() - request.player.posts.size();
    return Reply().add("data", walletAndPostCount(request).add("getCnt", received));
}

Reply redeemCoupon(Request& request) {
    std::string code = request.form.text("coupon");
    std::erase(code, ' ');
    // Codes match whatever their case or spaces: "ab 12c" becomes "AB12C". The lambda takes an
    // unsigned char because toupper is undefined for a negative char.
    std::ranges::transform(code, code.begin(), [](unsigned char letter) { return std::toupper(letter); });
    const auto coupon = request.lobby.coupons.find(code);
    require(coupon != request.lobby.coupons.end(), kNoSuchCoupon);
    // The insertion is also the test: it fails when the player has this code already. The tidied
    // code is what is stored, so typing it another way does not make it a new coupon.
    require(request.player.coupons.insert(code).second, kCouponUsed);
    requireRoomForLetters(request.player);
    deliver(request.player, coupon->second, request.now, code);
    return Reply(kCouponAccepted).add("data", walletAndPostCount(request));
}

}  // namespace

void addPostEndpoints(Endpoints& endpoints) {
    endpoints.add("0410_main_post.php", listPosts);
    endpoints.add("0411_main_post_receive.php", receivePost);
    endpoints.add("0412_main_post_receive_all.php", receiveAllPosts);
    endpoints.add("0430_main_coupon.php", redeemCoupon);
}

}  // namespace sixfold::server
