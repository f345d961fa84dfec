/*
 * Reads the player's wealth from replies and writes it, with name and stamina, into the bar.
 */
#include "scenes/common/wallet.h"

#include "core/text_format.h"

namespace sixfold {

Fields<mainstr> walletFields() {
    return {{"runeY", &mainstr::runeY}, {"runeM", &mainstr::runeM}, {"gold", &mainstr::gold}};
}

std::int64_t runesHeld(const mainstr& player) {
    // One side is widened before the addition, so the sum is made in 64 bits.
    return std::int64_t{player.runeY} + player.runeM;
}

void showWallet(Node& bar, const mainstr& player) {
    bar["Gold/Text"].setText(grouped(player.gold));
    bar["RuneN/Text"].setText(grouped(player.runeM));
    bar["RuneY/Text"].setText(grouped(player.runeY));
    // Looked up with find() because a plain wallet bar has neither this label nor the next.
    if (Node* name = bar.find("Name/Text")) name->setText(player.name);
    if (Node* stamina = bar.find("Stamina/Text")) stamina->setText(staminaText(player));
}

std::string countAgainstCap(int count, int cap, bool full) {
    return formatText(
        full ? "<color=#00FF00>{0}</color> <color=#FAE178>/ {1}</color>" : "{0} <color=#FAE178>/ {1}</color>",
        count, cap);
}

std::string staminaText(const mainstr& player) {
    // The cap shown is stMax, but the green depends on stMaxHave.
    return countAgainstCap(player.stamina, player.stMax, player.stamina >= player.stMaxHave);
}

}  // namespace sixfold
