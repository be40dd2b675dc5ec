// A phone held upright shows the picture small: the page offers full screen in landscape,
// locked by the Screen Orientation API where the browser allows it, and otherwise says how to
// turn the phone.

export const kTurnHint = "Turn the phone on its side for a larger picture.";

// What to offer: { offer: the button's label or null, hint: words for the message line or
// null }. `phone`: a coarse pointer on a small screen; `portrait`: taller than wide.
export function landscapeOffer({ phone, portrait, fullScreen, canFullScreen, canLock }) {
  if (!phone || !portrait || fullScreen) return { offer: null, hint: null };
  if (canFullScreen && canLock) return { offer: "Full screen, landscape", hint: null };
  return { offer: null, hint: kTurnHint };
}

// Full screen for `stage`, then the lock to landscape; what to say when the lock is refused.
export async function enterLandscape(stage) {
  try {
    await stage.requestFullscreen({ navigationUI: "hide" });
  } catch (error) {
    return "The browser did not allow full screen. " + kTurnHint;
  }
  try {
    await screen.orientation.lock("landscape");
    return null;
  } catch (error) {
    return kTurnHint;
  }
}

export function installLandscapeOffer({ stage, offerButton, say, clear }) {
  const phoneQuery = matchMedia("(pointer: coarse) and (max-device-width: 1024px), " +
                                "(pointer: coarse) and (max-width: 1024px)");
  const portraitQuery = matchMedia("(orientation: portrait)");
  let hinted = null;
  const show = () => {
    const offer = landscapeOffer({
      phone: phoneQuery.matches,
      portrait: portraitQuery.matches,
      fullScreen: Boolean(document.fullscreenElement),
      canFullScreen: Boolean(stage.requestFullscreen),
      canLock: Boolean(window.screen && screen.orientation && screen.orientation.lock),
    });
    offerButton.hidden = !offer.offer;
    if (offer.offer) offerButton.textContent = offer.offer;
    if (offer.hint && hinted !== offer.hint) say(offer.hint);
    if (!offer.hint && hinted) clear(hinted);
    hinted = offer.hint;
  };
  offerButton.addEventListener("click", async () => {
    offerButton.blur();
    const said = await enterLandscape(stage);
    if (said) say(said);
  });
  for (const query of [phoneQuery, portraitQuery]) query.addEventListener("change", show);
  document.addEventListener("fullscreenchange", show);
  show();
}
