// The service worker: keeps the page's bundle, so the game plays offline after the first
// visit. The cache is named after the bundle's contents (written at build time): a new
// bundle is fetched whole and the old one dropped.
"use strict";

const kCache = "karnolith-@BUNDLE_ID@";
const kBundle = [
  "./",
@BUNDLE_FILES@];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(kBundle)));
  self.skipWaiting();
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((name) => name !== kCache)
                                        .map((name) => caches.delete(name))))
      .then(() => self.clients.claim()));
});

// The bundle from the cache (the same name holds the same bytes); a page's address with any
// query (?tail=c) is the page itself.
self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET") return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  const isPage = request.mode === "navigate";
  event.respondWith(
    caches.open(kCache).then((cache) =>
      cache.match(isPage ? "./" : request, { ignoreSearch: isPage }).then(
        (kept) => kept || fetch(request))));
});
