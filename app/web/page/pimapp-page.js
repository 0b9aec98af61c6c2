// The page's half of the web build: the canvas, pointer and key events, the speakers and
// the ways out, for the C++ backends (platform/backends/web) to call and be called by.
"use strict";

const PimWeb = (() => {
  const canvas = document.getElementById("screen");
  const ctx = canvas.getContext("2d");
  const textures = new Map(); // id -> canvas holding its pixels
  const tinted = new Map(); // id + colour -> tinted copy
  const FONT = "PimSans";
  let drawing = [];
  let module = null;

  // Keys the game knows, by KeyboardEvent.key (see KeyCode in InputEvent.h).
  const KEYS = { ArrowLeft: 0, ArrowRight: 1, ArrowUp: 2, ArrowDown: 3, " ": 4, Enter: 5, Escape: 6, Backspace: 7 };
  const EVENT = { TouchDown: 0, TouchMove: 1, TouchUp: 2, TouchCancel: 3, MouseMove: 4, MouseDown: 5, MouseUp: 6,
                  MouseWheel: 7, KeyDown: 8, KeyUp: 9 };
  const EDIT = { Backspace: 0, Return: 1, Tab: 2, BackTab: 3 };

  function fitCanvas() {
    const ratio = window.devicePixelRatio || 1;
    const width = Math.max(1, Math.round(canvas.clientWidth * ratio));
    const height = Math.max(1, Math.round(canvas.clientHeight * ratio));
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
    }
  }

  function css(r, g, b, a) {
    const c = (v) => Math.round(Math.min(1, Math.max(0, v)) * 255);
    return `rgba(${c(r)},${c(g)},${c(b)},${Math.min(1, Math.max(0, a))})`;
  }

  function tintOf(id, r, g, b) {
    const key = `${id} ${r} ${g} ${b}`;
    let copy = tinted.get(key);
    if (copy) return copy;
    const source = textures.get(id);
    copy = document.createElement("canvas");
    copy.width = source.width;
    copy.height = source.height;
    const c = copy.getContext("2d");
    c.drawImage(source, 0, 0);
    c.globalCompositeOperation = "multiply";
    c.fillStyle = css(r, g, b, 1);
    c.fillRect(0, 0, copy.width, copy.height);
    c.globalCompositeOperation = "destination-in";
    c.drawImage(source, 0, 0);
    tinted.set(key, copy);
    return copy;
  }

  const fetches = new Map(); // request id -> its AbortController
  const mic = { refusal: "", open: false, paused: false, asking: false, rate: 16000, chunks: [], at: 0, stream: null, source: null,
                node: null };
  // Linear resampling from the context's rate to the capture's.
  function micHear(input) {
    if (!mic.open || mic.paused) return;
    const step = audio.sampleRate / mic.rate;
    const out = new Float32Array(Math.max(0, Math.ceil((input.length - mic.at) / step)));
    let n = 0;
    for (; mic.at < input.length - 1 && n < out.length; mic.at += step) {
      const i = Math.floor(mic.at), f = mic.at - i;
      out[n++] = input[i] * (1 - f) + input[i + 1] * f;
    }
    mic.at -= input.length;
    mic.chunks.push(out.subarray(0, n));
  }
  const audio = new AudioContext({ latencyHint: "interactive" });
  let audioCursor = 0;
  let unlocked = false;
  const unlock = () => {
    unlocked = true;
    if (!document.hidden) audio.resume();
  };
  window.addEventListener("pointerdown", unlock, { capture: true });
  window.addEventListener("keydown", unlock, { capture: true });

  async function fetchRead(url, init, maxBytes) {
    const response = await fetch(url, init);
    if (response.type === "opaqueredirect") throw new Error("Redirect not followed");
    const declared = Number(response.headers.get("Content-Length") || 0);
    if (maxBytes > 0 && declared > maxBytes) throw new Error("too large");
    const parts = [];
    let length = 0;
    const reader = response.body ? response.body.getReader() : null;
    while (reader) {
      const { done, value } = await reader.read();
      if (done) break;
      length += value.length;
      if (maxBytes > 0 && length > maxBytes) {
        reader.cancel();
        throw new Error("too large");
      }
      parts.push(value);
    }
    const bytes = new Uint8Array(length);
    let at = 0;
    for (const part of parts) {
      bytes.set(part, at);
      at += part.length;
    }
    return { status: response.status, reason: response.statusText, bytes };
  }

  function heapString(text) {
    const bytes = new TextEncoder().encode(text);
    const at = module._malloc(bytes.length + 1);
    module.HEAPU8.set(bytes, at);
    module.HEAPU8[at + bytes.length] = 0;
    return at;
  }

  function fetchDone(id, status, reason, bytes, error) {
    if (!fetches.delete(id) || !module) return; // aborted meanwhile
    const body = module._malloc(Math.max(1, bytes.length));
    module.HEAPU8.set(bytes, body);
    const r = heapString(reason), e = heapString(error);
    module._pim_fetch_done(id, status, r, body, bytes.length, e);
    module._free(body);
    module._free(r);
    module._free(e);
  }

  const api = {
    attach(m) { module = m; },
    // The canvas's size in device pixels, fitted to the tab first.
    pixelWidth() { fitCanvas(); return canvas.width; },
    pixelHeight() { return canvas.height; },

    begin() {
      drawing = [];
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.globalAlpha = 1;
      ctx.fillStyle = "#000";
      ctx.fillRect(0, 0, canvas.width, canvas.height);
      ctx.save();
    },
    end() {
      ctx.restore();
      api.shownText = drawing;
    },
    // The texts of the frame on screen, as a reader of the page sees them.
    shownText: [],
    hasTexture(id) { return textures.has(id); },
    upload(id, rgba, width, height) {
      const picture = document.createElement("canvas");
      picture.width = width;
      picture.height = height;
      picture.getContext("2d").putImageData(new ImageData(new Uint8ClampedArray(rgba), width, height), 0, 0);
      textures.set(id, picture);
    },
    forget(id) {
      textures.delete(id);
      for (const key of [...tinted.keys()]) if (key.startsWith(`${id} `)) tinted.delete(key);
    },
    clip(x, y, w, h) {
      ctx.restore();
      ctx.save();
      if (w >= 0) {
        ctx.beginPath();
        ctx.rect(x, y, w, h);
        ctx.clip();
      }
    },
    // Corners in pixels: lower-left, lower-right, upper-right, upper-left.
    quad(id, c, u0, v0, u1, v1, r, g, b, a) {
      ctx.globalAlpha = Math.min(1, Math.max(0, a));
      if (id === 0) {
        ctx.setTransform(1, 0, 0, 1, 0, 0);
        ctx.fillStyle = css(r, g, b, 1);
        ctx.beginPath();
        ctx.moveTo(c[0], c[1]);
        ctx.lineTo(c[2], c[3]);
        ctx.lineTo(c[4], c[5]);
        ctx.lineTo(c[6], c[7]);
        ctx.closePath();
        ctx.fill();
        return;
      }
      const white = r >= 1 && g >= 1 && b >= 1;
      const image = white ? textures.get(id) : tintOf(id, r, g, b);
      if (!image) return;
      // The unit square (x right, y down) onto the quad, from its upper-left corner.
      let ax = c[4] - c[6], ay = c[5] - c[7], bx = c[0] - c[6], by = c[1] - c[7], ex = c[6], ey = c[7];
      if (u1 < u0) { ex += ax; ey += ay; ax = -ax; ay = -ay; [u0, u1] = [u1, u0]; }
      if (v1 < v0) { ex += bx; ey += by; bx = -bx; by = -by; [v0, v1] = [v1, v0]; }
      const sw = (u1 - u0) * image.width, sh = (v1 - v0) * image.height;
      if (sw <= 0 || sh <= 0) return;
      ctx.setTransform(ax, ay, bx, by, ex, ey);
      ctx.drawImage(image, u0 * image.width, v0 * image.height, sw, sh, 0, 0, 1, 1);
    },
    font(pixels, bold, italic) { return `${italic ? "italic " : ""}${bold ? "bold " : ""}${pixels}px ${FONT}`; },
    measure(text, pixels, bold, italic) {
      ctx.font = api.font(pixels, bold, italic);
      return ctx.measureText(text).width;
    },
    text(text, pixels, bold, italic, x, y, r, g, b, a) {
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.globalAlpha = Math.min(1, Math.max(0, a));
      ctx.font = api.font(pixels, bold, italic);
      ctx.textBaseline = "top";
      ctx.fillStyle = css(r, g, b, 1);
      ctx.fillText(text, x, y);
      drawing.push(text);
    },

    // The service's requests. No redirect is followed and no cookie sent, as on the desktop;
    // a body over `maxBytes` (0: no cap) ends the read as soon as it shows.
    fetchStart(id, post, url, headers, body, maxBytes) {
      const abort = new AbortController();
      fetches.set(id, abort);
      const init = { method: post ? "POST" : "GET", headers, redirect: "manual", credentials: "omit",
                     cache: "no-store", signal: abort.signal };
      if (post) init.body = body;
      fetchRead(url, init, maxBytes).then(
        ({ status, reason, bytes }) => fetchDone(id, status, reason, bytes, ""),
        (error) => fetchDone(id, 0, "", new Uint8Array(0), error.message === "too large" ? "too large" : String(error.message || error)));
    },
    fetchAbort(id) {
      const abort = fetches.get(id);
      fetches.delete(id);
      if (abort) abort.abort();
    },

    // The speakers. The context starts at the first tap (browsers allow no sound before);
    // `heard` counts the loud blocks scheduled and `quiet` the silent ones since, for the
    // page's tests to see a clip reach it.
    audioRate() { return audio.sampleRate; },
    audioQueued() { return Math.max(0, audioCursor - audio.currentTime); },
    audioSubmit(samples, frames, channels) {
      if (audio.state !== "running") return;
      const buffer = audio.createBuffer(channels, frames, audio.sampleRate);
      let peak = 0;
      for (let c = 0; c < channels; ++c) {
        const data = buffer.getChannelData(c);
        for (let i = 0; i < frames; ++i) {
          data[i] = samples[i * channels + c];
          peak = Math.max(peak, Math.abs(data[i]));
        }
      }
      if (peak > 0.01) {
        api.heard += 1;
        api.quiet = 0;
      } else {
        api.quiet += 1;
      }
      const source = audio.createBufferSource();
      source.buffer = buffer;
      source.connect(audio.destination);
      audioCursor = Math.max(audioCursor, audio.currentTime);
      source.start(audioCursor);
      audioCursor += frames / audio.sampleRate;
    },
    audioPause(paused) {
      if (paused) audio.suspend();
      else if (unlocked) audio.resume();
    },
    heard: 0,
    quiet: 0, // silent blocks since the last loud one
    // The work of the last frames in ms (stepping and drawing), newest last.
    frameMs: [],
    frameWorked(ms) {
      api.frameMs.push(ms);
      if (api.frameMs.length > 3600) api.frameMs.splice(0, 1800);
    },
    // Stores of the data folder into the browser's storage that ended well (pimapp-start.js).
    stored: 0,

    // The microphone: asked for at the first recording; what it hears goes to the app
    // resampled to the capture's rate, and nowhere else.
    micRefused() { return mic.refusal !== ""; },
    micRefusal() { return mic.refusal; },
    micOpen(rate) {
      mic.rate = rate;
      mic.chunks = [];
      mic.open = true;
      if (mic.stream || mic.asking) return;
      mic.asking = true;
      const ask = navigator.mediaDevices?.getUserMedia
        ? navigator.mediaDevices.getUserMedia({ audio: true })
        : Promise.reject(new Error("no media devices in this page"));
      ask.then((stream) => {
        mic.asking = false;
        if (!mic.open) {
          stream.getTracks().forEach((t) => t.stop());
          return;
        }
        mic.stream = stream;
        mic.source = audio.createMediaStreamSource(stream);
        mic.node = audio.createScriptProcessor(4096, 1, 1);
        mic.node.onaudioprocess = (e) => micHear(e.inputBuffer.getChannelData(0));
        mic.source.connect(mic.node);
        mic.node.connect(audio.destination); // silent: its output stays zero
      }, (error) => {
        mic.asking = false;
        mic.refusal = String(error.name || error.message || error);
      });
    },
    micTake(to) {
      let taken = 0;
      while (taken < to.length && mic.chunks.length > 0) {
        const chunk = mic.chunks[0];
        const n = Math.min(chunk.length, to.length - taken);
        to.set(chunk.subarray(0, n), taken);
        taken += n;
        if (n === chunk.length) mic.chunks.shift();
        else mic.chunks[0] = chunk.subarray(n);
      }
      return taken;
    },
    micPause(paused) { mic.paused = paused; },
    micClose() {
      mic.open = false;
      mic.chunks = [];
      if (mic.node) mic.node.disconnect();
      if (mic.source) mic.source.disconnect();
      if (mic.stream) mic.stream.getTracks().forEach((t) => t.stop());
      mic.stream = mic.source = mic.node = null;
    },

    // Ways out of the tab.
    openUrl(url) {
      // With noopener the browser tells nothing of the new tab, so this cannot fail here.
      window.open(url, "_blank", "noopener");
    },
    callHost(name) {
      const host = window.parent !== window ? window.parent : window;
      try {
        if (typeof host[name] === "function") host[name]();
      } catch (e) {
        console.warn(`The hosting page's ${name} failed: ${e}`);
      }
    },
  };

  // Pointer and key events, in device pixels of the canvas, to the engine's input.
  function send(kind, id, event) {
    if (!module) return;
    const ratio = canvas.width / Math.max(1, canvas.clientWidth);
    const box = canvas.getBoundingClientRect();
    module._pim_web_input(kind, id, (event.clientX - box.left) * ratio, (event.clientY - box.top) * ratio);
  }
  canvas.addEventListener("pointerdown", (e) => {
    canvas.setPointerCapture(e.pointerId);
    if (e.pointerType === "mouse") send(EVENT.MouseDown, e.button, e);
    else send(EVENT.TouchDown, e.pointerId, e);
    e.preventDefault();
  });
  canvas.addEventListener("pointermove", (e) => {
    if (e.pointerType === "mouse") send(EVENT.MouseMove, 0, e);
    else send(EVENT.TouchMove, e.pointerId, e);
  });
  canvas.addEventListener("pointerup", (e) => {
    if (e.pointerType === "mouse") send(EVENT.MouseUp, e.button, e);
    else send(EVENT.TouchUp, e.pointerId, e);
  });
  canvas.addEventListener("pointercancel", (e) => {
    if (e.pointerType !== "mouse") send(EVENT.TouchCancel, e.pointerId, e);
  });
  canvas.addEventListener("wheel", (e) => {
    if (!module) return;
    module._pim_web_input(EVENT.MouseWheel, 0, -Math.sign(e.deltaX), -Math.sign(e.deltaY));
    e.preventDefault();
  }, { passive: false });
  canvas.addEventListener("contextmenu", (e) => e.preventDefault());

  function keyCode(e) {
    if (e.key in KEYS) return KEYS[e.key];
    if (/^[0-9]$/.test(e.key)) return 8 + Number(e.key);
    return -1;
  }
  window.addEventListener("keydown", (e) => {
    if (!module) return;
    const code = keyCode(e);
    if (module._pim_web_keyboard_claimed()) {
      if (e.key === "Backspace") module._pim_web_edit_key(EDIT.Backspace);
      else if (e.key === "Enter") module._pim_web_edit_key(EDIT.Return);
      else if (e.key === "Tab") module._pim_web_edit_key(e.shiftKey ? EDIT.BackTab : EDIT.Tab);
      else if (e.key.length === 1 && !e.ctrlKey && !e.metaKey) {
        const at = heapString(e.key);
        module._pim_web_type(at);
        module._free(at);
      }
    }
    if (code >= 0 && !e.repeat) module._pim_web_input(EVENT.KeyDown, code, 0, 0);
    if (code >= 0 || e.key === "Tab") e.preventDefault();
  });
  window.addEventListener("keyup", (e) => {
    if (!module) return;
    const code = keyCode(e);
    if (code >= 0) module._pim_web_input(EVENT.KeyUp, code, 0, 0);
  });
  document.addEventListener("visibilitychange", () => {
    if (module) module._pim_web_background(document.hidden ? 1 : 0);
  });
  return api;
})();
