#pragma once

class CoinsBar;
class PopupController;

// The continue offer of a lost run and the popups around it.

/// Opens the watch-ad popup when rewarded ads are enabled (`AdServices::RewardedAdsEnabled`), else the
/// pay-coins popup. A missing popup is one log line.
void ShowContinueOffer(PopupController* watchAd, PopupController* payCoins);
/// Takes the continue price (`GlobalVariables::minigame_continue_price`) off the counter, saved at once, with
/// the `Buy` sound: true. Below the price only the counter's not-enough feedback plays: false, nothing
/// taken. Without a counter: false, one log line.
bool PayContinuePrice(CoinsBar* bar);
/// Shows a popup placed in the scene (it grows in again); nothing for none.
void OpenPopup(PopupController* popup);
/// Hides a popup placed in the scene, to be opened again later; nothing for none.
void HidePopup(PopupController* popup);
/// True when the popup exists and shows.
bool PopupShown(const PopupController* popup);
