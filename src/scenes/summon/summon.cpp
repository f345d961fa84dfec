/*
 * Builds the scene's panels, connects them through callbacks and loads the cards when the scene
 * starts. The strip and the result panel share pools_, so both work on the same counts of free
 * draws.
 */
#include "scenes/summon/summon.h"

namespace sixfold::summon {
namespace {

constexpr SceneTable kTable{ENUM_SCENE::SUMMON, "Summon", SCENELOADING, NETLOADING, POPUP_ERROR, POPUP_MSG};

}  // namespace

summon::summon(SceneSetup setup)
    : sceneScp(std::move(setup), kTable),
      arrival_(*this),
      cards_(*this, pools_, cardActions()),
      result_(*this, pools_, arrival_, [this] { cards_.showSummonMain(); }),
      payment_(*this, [this](const Reply& reply) { result_.requestSummonResult(reply); }),
      rates_(*this),
      catalogue_(*this, cards_, arrival_) {}

CardStrip::Actions summon::cardActions() {
    return {.summon = [this](const summonStr& card, SummonOrder order,
                             bool free) { payment_.chooseSummon(card, order, free); },
            .showRates = [this](const summonStr& card) { rates_.netSummonList(card); },
            .openCatalogue = [this] { catalogue_.netHeroList(); }};
}

void summon::onCreate() {
    loadImg();
    cards_.netSummon();
}

void summon::onResume() {
    // Only the strip is reloaded on return, since the reply sets the state to MAIN and would pull
    // the player out of another panel.
    if (nowState == MAIN) cards_.netSummon();
}

}  // namespace sixfold::summon
