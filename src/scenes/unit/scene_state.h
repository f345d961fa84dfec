#pragma once

namespace sixfold::unit {

/// What is open in the unit scene. The states that end in SUCCESS are result pop-ups.
enum SCENE_STATE {
    MAIN,
    DETAIL,
    HEROLIST,
    UPGRADE,
    UPGRADE_SUCCESS,
    REINFORCE_MAIN,
    REINFORCE_DETAIL,
    REINFORCE_SUCCESS,
    MAINHERO_SUCCESS,
    HEAL,
    HEAL_SUCCESS,
    GIFT,
    GIFT_CNT,
    MARRY,
    SKILLUP,
    SKILLUP_SUCCESS,
    EQUIP,
    LVUP,
    LVUP_CNT,
    LVUP_SUCCESS,
    CLASSCHANGE,
    CLASSCHANGE_SUCCESS,
    GUIDE,
    TUTORIAL,
    SCENELOADING,
    NETLOADING,
    POPUP_ERROR,
    POPUP_MSG,
};

/// The values of `nowTutoIdx` that this scene teaches.
namespace TUTO {
constexpr int NONE = -1, GRADE_UP = 0, REINFORCE = 1, CLASS_CHANGE = 2, HEAL = 3, SUB_HERO = 5;
}

/// The id of no hero, no item and no choice.
constexpr int kNone = -1;

}  // namespace sixfold::unit
