/*
 * Drives a scene by its current state, nowState. Each frame updates the HTTP helper, handles
 * resuming and the back key, then runs onFrame and the work registered for the state. A request
 * enters the netLoading state, and receive leaves it before the reader sees the reply; failures
 * and timeouts end in the error pop-up. Pop-up buttons and the back key look up their actions by
 * state, and sceneMove hands over to the loading routine.
 */
#include "core/scene/scene_scp.h"

#include <cmath>

#include "core/log.h"
#include "engine/engine.h"

namespace sixfold {
namespace {

void fillPopUp(Node& panel, int header, std::string body) {
    panel.show()["Header/Text"].setTextId(header);
    panel["Body/Text"].setText(std::move(body));
}

}  // namespace

// Every scene starts at the normal speed: the one before may have left the clock paused or fast.
LeavingScene::LeavingScene(SceneSetup setup)
    : Scene(std::move(setup.layout)), game(setup.game), engine(setup.engine) {
    setTimeScale(1);
}

Clock& LeavingScene::clock() const {
    return engine.clock;
}

float LeavingScene::deltaTime() const {
    return engine.clock.deltaTime;
}

void LeavingScene::setTimeScale(float scale) const {
    engine.clock.timeScale = scale;
}

// The name is taken by value because the coroutine outlives the call that starts it. The panel is
// only referenced, so it must exist until the load is over.
Routine LeavingScene::sceneLoader(std::string scene, Node& panel) {
    engine.loadScene(scene);
    panel.show();
    while (const auto progress = engine.loadProgress()) {
        // Progress is a fraction: 0.456 becomes 45.6 and shows as 46.
        const auto percent = static_cast<int>(std::nearbyint(*progress * 100));
        panel["Text"].setText(game.texts.format(ENUM_UI::SCENELOADING, percent));
        co_await NextFrame{};
    }
}

sceneScp::sceneScp(SceneSetup setup, const SceneTable& table)
    : LeavingScene(std::move(setup)),
      stores(game.stores),
      texts(game.texts),
      panelNetLoading(root()["panelNetLoading"]),
      panelSceneLoading(root()["panelSceneLoading"]),
      panelPop1(root()["panelPop1"]),
      panelPop2(root()["panelPop2"]),
      table_(table),
      www_(game.http) {
    game.InitScene(table.number);
    engine.fonts.select(stores.gFont);
    translate();
    logDebug(std::string("Scene:") + table.logName);

    // These lambdas call virtual methods, so an override in a derived scene also serves the button
    // and, for clickPop1, the back key.
    bind("clickPop1", [this] { clickPop1(); });
    bind("clickPop2Yes", [this] { clickPop2Yes(); });
    bind("clickPop2No", [this] { clickPop2No(); });
    bind("clickBtnBack", [this] { clickBtnBack(); });
    for (const int state : {table.popUpError, table.popUpMsg}) onBackKey(state, [this] { clickPop1(); });
}

void sceneScp::onStateFrame(int state, Action work) {
    // Entries add up here, whereas the other tables keep one action per state and a later one
    // replaces it.
    stateWork_.emplace(state, std::move(work));
}

void sceneScp::onBackKey(int state, Action action) {
    backKeyMap_[state] = std::move(action);
}

void sceneScp::onPop1(int state, Action action) {
    pop1_[state] = std::move(action);
}

void sceneScp::onPop2Yes(int state, Action action) {
    pop2Yes_[state] = std::move(action);
}

void sceneScp::onPop2No(int state, Action action) {
    pop2No_[state] = std::move(action);
}

void sceneScp::runFrame() {
    www_.update();
    if (engine.input.resumed()) onResume();
    if (engine.input.backReleased()) pressBackKey();
    onFrame();

    const int state = nowState;
    const auto [first, last] = stateWork_.equal_range(state);
    // Stops as soon as a piece of work changes the state, so the rest of the old state's work does
    // not run in the new one. The new state's work starts next frame.
    for (auto work = first; work != last && nowState == state; ++work) work->second();
    if (requestIsOut()) watchRequest();
}

void sceneScp::pressBackKey() {
    if (backKeyTaker_ && backKeyTaker_()) return;
    // Calls a copy, so the action may replace its own table entry while it runs.
    if (const auto entry = backKeyMap_.find(nowState); entry != backKeyMap_.end()) Action(entry->second)();
}

Form sceneScp::accountForm() const {
    return game.accountForm();
}

void sceneScp::request(std::string_view endpoint, const Form& form, int nextState, Reader read) {
    // requestIsOut looks only at nowState, so the netLoading state itself is what keeps a second
    // request from starting.
    if (requestIsOut() || engine.loadProgress()) return;
    startNetLoading();
    stateAfterReply_ = nextState;
    www_.post(stores.dns + std::string(endpoint), form,
              [this, read = std::move(read)](const HttpResult& result) { receive(result, read); });
}

void sceneScp::request(std::string_view endpoint, const Form& form, Reader read) {
    // nowState is passed on before startNetLoading changes it, so the scene returns to the state
    // it asked from.
    request(endpoint, form, nowState, std::move(read));
}

void sceneScp::startNetLoading() {
    stores.netTimer = 0;
    setState(table_.netLoading);
    panelNetLoading.show();
}

void sceneScp::endNetLoading(int state) {
    stores.netTimer = 0;
    panelNetLoading.hide();
    setState(state);
}

void sceneScp::receive(const HttpResult& result, const Reader& read) {
    // The state changes before the reader runs, so the reader can set another state, open a pop-up
    // or send the next request, which would be ignored while still in netLoading.
    endNetLoading(stateAfterReply_);
    std::string fault = result.error;
    try {
        // Parsing and reading share this try block, so an UnreadableReply from either is logged
        // and shown as an error. By then the scene has already entered the next state.
        if (!result.failed()) return read(Reply::parse(result.body));
    } catch (const UnreadableReply& unreadable) {
        fault = unreadable.what();
    }
    logError(fault);
    showError(ENUM_POPUP1::ERROR);
}

void sceneScp::watchRequest() {
    // Real time: a battle runs at up to three times its speed, or stands still.
    stores.netTimer += clock().realDeltaTime;
    if (stores.netTimer > globalScp::waitingNetTime) networkTimeOut(stateAfterReply_);
}

void sceneScp::networkTimeOut(int) {
    stores.netTimer = 0;
    www_.abandon();
    showError(ENUM_POPUP1::NORESPONSE);
    panelNetLoading.hide();
}

bool sceneScp::refused(const Reply& reply, std::initializer_list<int> successes) {
    // With successes {0, 5}, code 5 returns false and shows nothing, while code 6 returns true and
    // shows text 6.
    const bool isRefusal = std::ranges::count(successes, reply.code()) == 0;
    if (isRefusal) showPopUpMsg(reply.code());
    return isRefusal;
}

bool sceneScp::refusedToOpen(const Reply& reply, std::initializer_list<int> successes) {
    const bool isRefusal = std::ranges::count(successes, reply.code()) == 0;
    if (isRefusal) showError(reply.code());
    return isRefusal;
}

std::string sceneScp::popUpBody(int textCode) const {
    return texts.format(textCode, stores.gName);
}

void sceneScp::showPopUp1(int header, int textCode) {
    showPopUp1(header, popUpBody(textCode));
}

void sceneScp::showPopUp2(int header, int textCode) {
    showPopUp2(header, popUpBody(textCode));
}

void sceneScp::showPopUp1(int header, std::string body) {
    fillPopUp(panelPop1, header, std::move(body));
}

void sceneScp::showPopUp2(int header, std::string body) {
    fillPopUp(panelPop2, header, std::move(body));
}

void sceneScp::showPopUpMsg(int textCode) {
    setState(table_.popUpMsg);
    showPopUp1(ENUM_UI::NOTICE, textCode);
}

void sceneScp::showError(int textCode) {
    // This state makes closePopUp go on to the title scene, unless pop1_ has an action for it. A
    // notice in popUpMsg just returns to the state before.
    setState(table_.popUpError);
    showPopUp1(ENUM_UI::NOTICE, textCode);
}

void sceneScp::closePopUp(Node& panel, const std::map<int, Action>& actions) {
    playClick();
    panel.hide();
    // An action takes over completely: the state stays as it is unless the action changes it. A
    // pop-up opened without a state change therefore needs an entry for the current state, or
    // closing it moves the scene to beforeState.
    if (const auto entry = actions.find(nowState); entry != actions.end()) return Action(entry->second)();
    // Read before setState, which overwrites nowState. Only one earlier state is remembered: a
    // notice opened in state 3 returns to 3, and beforeState then holds popUpMsg.
    const bool afterError = nowState == table_.popUpError;
    setState(beforeState);
    if (afterError) sceneMove("010_title");
}

void sceneScp::clickPop1() {
    closePopUp(panelPop1, pop1_);
}

void sceneScp::clickPop2Yes() {
    closePopUp(panelPop2, pop2Yes_);
}

void sceneScp::clickPop2No() {
    closePopUp(panelPop2, pop2No_);
}

void sceneScp::sceneMove(const std::string& scene) {
    if (engine.loadProgress()) return;
    www_.abandon();
    // Leaving netLoading also stops watchRequest from timing the abandoned request.
    setState(table_.sceneLoading);
    startRoutine(sceneLoader(scene, panelSceneLoading));
}

void sceneScp::clickBtnBack() {
    playClick();
    sceneMove("040_main");
}

void sceneScp::playClick() const {
    game.effects.playEffect(EFFECT_LIST::BTN);
}

void sceneScp::loadImg() const {
    root()["panelBack"].setImage("02_image/060_main_back/" + stores.backImg);
}

}  // namespace sixfold
