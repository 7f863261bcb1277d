// The live page: the form holds the plan's texts, the engine (the plan's own code, compiled to
// WebAssembly) reads them and computes the plan, and the page shows what it answers. Nothing
// here reads a text's meaning or computes a figure.
"use strict";

// The form's fields: the plan's options (named as on the command line), grouped, with their
// labels. A list takes several items separated by ";", each given as the option once more.
const kGroups = [
  {
    title: "Loan",
    fields: [
      { key: "amount", kind: "value", label: "Amount", hint: "300,000 or $300,000.00" },
      { key: "rate", kind: "value", label: "Annual rate (%)", hint: "6.25 or 6.25%" },
      { key: "term", kind: "value", label: "Term", hint: "30y, 15y6m or 360p" },
      { key: "start", kind: "value", label: "First payment", hint: "YYYY-MM-DD (default: the first of next month)" },
      { key: "period", kind: "choice", label: "Paid", choices: ["monthly", "biweekly", "weekly"] },
      { key: "accelerated", kind: "flag", label: "Accelerated biweekly (half the monthly payment every two weeks)" },
    ],
  },
  {
    title: "Payment",
    fields: [
      { key: "payment", kind: "value", label: "Fixed payment", hint: "instead of the annuity's" },
      { key: "interest-rounding", kind: "choice", label: "Interest to the cent", choices: ["nearest", "down", "up"] },
      { key: "interest-only", kind: "value", label: "Interest-only payments", hint: "24 or 2y" },
      { key: "balloon", kind: "value", label: "Balloon with payment", hint: "84 or 7y" },
    ],
  },
  {
    title: "Extra payments",
    fields: [
      { key: "extra", kind: "list", label: "Extra each payment", hint: "200 or 200:2027-06..2030-12; more after ;" },
      { key: "yearly", kind: "list", label: "Extra each year", hint: "5000:12 (amount:month)" },
      { key: "lump", kind: "list", label: "Lump sums", hint: "10000:2029-06-15" },
      { key: "recast", kind: "flag", label: "Recast after a lump sum (lower payment, same term)" },
    ],
  },
  {
    title: "Rate changes",
    fields: [{ key: "rate-change", kind: "list", label: "Rate changes", hint: "7.25:2032-02-01" }],
  },
  {
    title: "Adjustable rate",
    fields: [
      { key: "arm", kind: "value", label: "Fixed years / years between resets", hint: "5/1, 7/6 (6: months)" },
      { key: "index", kind: "value", label: "Index at the start (%)", hint: "4.30" },
      { key: "margin", kind: "value", label: "Margin (%)", hint: "2.75" },
      { key: "caps", kind: "value", label: "Caps: first/later/lifetime", hint: "2/1/5" },
      { key: "floor", kind: "value", label: "Floor (%)", hint: "default: the margin" },
      { key: "arm-rounding", kind: "value", label: "Index + margin to the nearest", hint: "0.125" },
      { key: "index-change", kind: "list", label: "Index changes", hint: "5.10:2033-02-01" },
      { key: "worst-case", kind: "flag", label: "Worst case (each reset rises by its cap)" },
    ],
  },
  {
    title: "Escrow and PMI",
    fields: [
      { key: "tax", kind: "value", label: "Property tax", hint: "3600/y or 300/m" },
      { key: "insurance", kind: "value", label: "Insurance", hint: "1200/y" },
      { key: "hoa", kind: "value", label: "HOA", hint: "50/m" },
      { key: "pmi", kind: "value", label: "PMI (% a year)", hint: "0.5" },
      { key: "home-value", kind: "value", label: "Home value", hint: "needed with PMI" },
      { key: "pmi-until", kind: "choice", label: "PMI until", choices: ["actual78", "request", "automatic"] },
    ],
  },
  {
    title: "Closing",
    fields: [
      { key: "points", kind: "value", label: "Points (% of the amount)", hint: "1 or 0.375" },
      { key: "fees", kind: "value", label: "Prepaid finance charges", hint: "2,500" },
      { key: "closing-costs", kind: "value", label: "Other closing costs", hint: "4,000" },
      { key: "closing", kind: "value", label: "Closing date", hint: "YYYY-MM-DD (default: one period before the first payment)" },
    ],
  },
  {
    title: "Refinance (in a scenario)",
    fields: [
      { key: "refinance", kind: "value", label: "Refinance from", hint: "YYYY-MM-DD: the base's loan paid off by this scenario's" },
      { key: "finance-costs", kind: "flag", label: "Add the costs to the new loan" },
      { key: "horizon", kind: "value", label: "Savings after", hint: "7y or 84p" },
    ],
  },
];
const kFields = kGroups.flatMap((group) => group.fields);
const kFieldOf = new Map(kFields.map((field) => [field.key, field]));

// What the page holds: the base's texts by key, and each scenario's name and changes in order.
const state = { base: new Map(), scenarios: [], unknown: [] };
let engine = null;
let shown = null; // the request of the plan shown, the last one computed
let sources = []; // for each pair sent, the input it came from

const $ = (id) => document.getElementById(id);

function element(tag, attributes = {}, children = []) {
  const node = document.createElement(tag);
  for (const [name, value] of Object.entries(attributes)) {
    if (name === "text") node.textContent = value;
    else node.setAttribute(name, value);
  }
  for (const child of children) node.append(child);
  return node;
}

// ---- The plan's texts as option pairs, the fragment and back

function listItems(text) {
  return text.split(";").map((item) => item.trim()).filter((item) => item !== "");
}

// The pairs of one key's text, as the command line would be given them.
function pairsOf(key, text, source, pairs) {
  const field = kFieldOf.get(key);
  const items = field && field.kind === "list" ? listItems(text) : text === "" ? [] : [text];
  for (const item of items) {
    pairs.push([key, item]);
    sources.push(source);
  }
}

function planPairs() {
  const pairs = [];
  sources = [];
  for (const [key, text] of state.unknown) pairsOf(key, text, null, pairs);
  for (const field of kFields) pairsOf(field.key, state.base.get(field.key) || "", `base-${field.key}`, pairs);
  state.scenarios.forEach((scenario, s) => {
    pairs.push(["vs", scenario.name]);
    sources.push(`scenario-${s}-name`);
    scenario.changes.forEach(([key, text], c) => pairsOf(key, text, `scenario-${s}-change-${c}`, pairs));
  });
  return pairs;
}

function fragmentOf(pairs) {
  return pairs.map(([key, text]) => `${key}=${encodeURIComponent(text)}`).join("&");
}

function readFragment(fragment) {
  state.base = new Map();
  state.scenarios = [];
  state.unknown = [];
  for (const part of fragment.replace(/^#/, "").split("&")) {
    if (part === "") continue;
    const equals = part.indexOf("=");
    const key = decodeURIComponent(equals < 0 ? part : part.slice(0, equals));
    const text = equals < 0 ? "" : decodeURIComponent(part.slice(equals + 1).replace(/\+/g, "%20"));
    const field = kFieldOf.get(key);
    if (key === "vs") {
      state.scenarios.push({ name: text, changes: [] });
    } else if (!field) {
      state.unknown.push([key, text]);
    } else if (state.scenarios.length > 0) {
      const changes = state.scenarios[state.scenarios.length - 1].changes;
      const same = changes.find(([other]) => other === key);
      if (field.kind === "list" && same) same[1] += "; " + text;
      else changes.push([key, text]);
    } else if (field.kind === "list" && state.base.has(key)) {
      state.base.set(key, state.base.get(key) + "; " + text);
    } else {
      state.base.set(key, text);
    }
  }
}

// ---- The form

// One input for a key: a text field, a choice or a flag; `id` names it, `text` fills it.
function inputFor(field, id, text, inScenario, onChange) {
  if (field.kind === "flag") {
    const box = element("input", { type: "checkbox", id });
    box.checked = inScenario ? text !== "no" : text !== "";
    box.addEventListener("change", () => onChange(box.checked ? "yes" : inScenario ? "no" : ""));
    return box;
  }
  if (field.kind === "choice") {
    const select = element("select", { id });
    if (!inScenario) select.append(element("option", { value: "", text: `(${field.choices[0]})` }));
    for (const choice of field.choices) select.append(element("option", { value: choice, text: choice }));
    select.value = text;
    select.addEventListener("change", () => onChange(select.value));
    return select;
  }
  const input = element("input", {
    type: "text", id, autocomplete: "off", spellcheck: "false", "aria-describedby": `${id}-hint ${id}-problem`,
  });
  input.value = text;
  input.addEventListener("input", () => onChange(input.value));
  return input;
}

function fieldRow(field, id, text, inScenario, onChange, extra = []) {
  const input = inputFor(field, id, text, inScenario, onChange);
  const label = element("label", { for: id, text: field.label });
  const parts = field.kind === "flag" ? [input, label] : [label, input];
  const hint = element("small", { id: `${id}-hint`, class: "hint", text: field.hint || "" });
  const problem = element("p", { id: `${id}-problem`, class: "field-problem" });
  return element("div", { class: `field ${field.kind}` }, [...parts, ...extra, hint, problem]);
}

function baseForm() {
  const box = $("base-fields");
  box.replaceChildren();
  for (const group of kGroups) {
    const rows = group.fields.map((field) =>
      fieldRow(field, `base-${field.key}`, state.base.get(field.key) || "", false, (text) => {
        state.base.set(field.key, text);
        update();
      }),
    );
    box.append(element("fieldset", {}, [element("legend", { text: group.title }), ...rows]));
  }
}

function button(text, action, attributes = {}) {
  const node = element("button", { type: "button", ...attributes, text });
  node.addEventListener("click", action);
  return node;
}

function scenarioForm(scenario, s) {
  const nameId = `scenario-${s}-name`;
  const name = element("input", { type: "text", id: nameId, value: scenario.name, autocomplete: "off", "aria-describedby": `${nameId}-problem` });
  name.addEventListener("input", () => {
    scenario.name = name.value;
    update();
  });
  const rows = scenario.changes.map(([key, text], c) => {
    const field = kFieldOf.get(key);
    const id = `scenario-${s}-change-${c}`;
    const remove = button("Remove", () => {
      scenario.changes.splice(c, 1);
      rebuild(`scenario-${s}-add-key`);
    }, { class: "small", "aria-label": `Remove the change of ${field.label}` });
    return fieldRow(field, id, text, true, (changed) => {
      scenario.changes[c][1] = changed;
      update();
    }, [remove]);
  });
  const choose = element("select", { id: `scenario-${s}-add-key`, "aria-label": `A change for ${scenario.name}` });
  for (const field of kFields) {
    if (field.kind === "list" || !scenario.changes.some(([key]) => key === field.key)) {
      choose.append(element("option", { value: field.key, text: field.label }));
    }
  }
  const add = button("Add the change", () => {
    const field = kFieldOf.get(choose.value);
    const first = { flag: "yes", choice: field.choices && field.choices[0] };
    scenario.changes.push([field.key, first[field.kind] || ""]);
    rebuild(`scenario-${s}-change-${scenario.changes.length - 1}`);
  });
  const copy = button("Copy", () => {
    state.scenarios.splice(s + 1, 0, { name: freeName(`${scenario.name} copy`), changes: scenario.changes.map((change) => [...change]) });
    rebuild(`scenario-${s + 1}-name`);
  }, { "aria-label": `Copy ${scenario.name}` });
  const remove = button("Remove", () => {
    state.scenarios.splice(s, 1);
    rebuild("add-scenario");
  }, { "aria-label": `Remove ${scenario.name}` });
  const nameRow = element("div", { class: "field value" }, [
    element("label", { for: nameId, text: "Name" }), name, copy, remove,
    element("p", { id: `${nameId}-problem`, class: "field-problem" }),
  ]);
  const none = scenario.changes.length === 0 ? [element("p", { class: "hint", text: "No changes yet: the same as the base." })] : [];
  return element("fieldset", { class: `scenario s${(s + 1) % 8 + 1}` }, [
    element("legend", {}, [element("span", { class: "swatch" }), scenario.name || "(no name)"]),
    nameRow, ...none, ...rows,
    element("div", { class: "field add" }, [choose, add]),
  ]);
}

function freeName(wanted) {
  const taken = new Set(["base", ...state.scenarios.map((scenario) => scenario.name)]);
  let name = wanted.slice(0, 40);
  for (let n = 2; taken.has(name); ++n) name = `${wanted.slice(0, 36)} ${n}`;
  return name;
}

function scenariosForm() {
  $("scenario-list").replaceChildren(...state.scenarios.map(scenarioForm));
}

// The whole form again, after a scenario or a change comes or goes; focus goes to `focusId`.
function rebuild(focusId) {
  scenariosForm();
  update();
  const target = $(focusId);
  if (target) target.focus();
  // A new scenario's name is taken whole by what is typed over it.
  if (target && target.id.endsWith("-name")) target.select();
}

// ---- The engine and the results

function today() {
  const now = new Date();
  const two = (n) => String(n).padStart(2, "0");
  return `${now.getFullYear()}-${two(now.getMonth() + 1)}-${two(now.getDate())}`;
}

function ask(request) {
  const text = JSON.stringify(request);
  const size = engine.lengthBytesUTF8(text) + 1;
  const pointer = engine._malloc(size);
  engine.stringToUTF8(text, pointer, size);
  const out = engine._VantrelLivePlan(pointer);
  engine._free(pointer);
  // The answer's head, then each part asked for after a U+001E (src/app/web/live_plan.h).
  const [head, ...parts] = engine.UTF8ToString(out).split("\x1e");
  engine._free(out);
  return { ...JSON.parse(head), parts };
}

function clearProblems() {
  for (const node of document.querySelectorAll(".field-problem")) node.textContent = "";
  for (const node of document.querySelectorAll("[aria-invalid]")) node.removeAttribute("aria-invalid");
  $("problem").textContent = "";
}

function showProblem(reply) {
  const source = reply.pair >= 0 ? sources[reply.pair] : null;
  const input = source && $(source);
  if (input) {
    input.setAttribute("aria-invalid", "true");
    $(`${source}-problem`).textContent = reply.problem;
  } else {
    $("problem").textContent = reply.problem;
  }
  $("status").textContent = shown ? "Not computed: " + reply.problem + " The plan shown is the last one computed." : reply.problem;
}

function show(reply, request) {
  shown = request;
  $("plan-style").textContent = reply.style;
  $("results").innerHTML = reply.parts[0];
  // The schedules, below the fold, and the plan's JSON come once the frame with the rest is
  // painted; a run of keys puts in only the last one's. Until then the body is marked pending.
  if (!document.body.dataset.pending) {
    document.body.dataset.pending = "yes";
    requestAnimationFrame(() => setTimeout(() => {
      document.body.dataset.frameMs = (performance.now() - state.startedAt).toFixed(1);
      const [json, schedules] = ask({ ...shown, parts: ["json", "schedules"] }).parts;
      $("plan-json").textContent = json;
      $("schedules").innerHTML = schedules;
      delete document.body.dataset.pending;
      document.body.dataset.schedulesMs = (performance.now() - state.startedAt).toFixed(1);
    }));
  }
  $("status").textContent = reply.announcement;
  for (const node of document.querySelectorAll(".downloads button")) node.disabled = false;
}

function update() {
  const startedAt = state.keyAt ?? performance.now();
  state.startedAt = startedAt;
  state.keyAt = undefined;
  const pairs = planPairs();
  const fragment = fragmentOf(pairs);
  // Chromium takes a few hundred such changes in ten seconds, then drops them for a while.
  if (location.hash !== "#" + fragment) history.replaceState(null, "", "#" + fragment);
  $("share").href = "#" + fragment;
  for (const fieldset of document.querySelectorAll("fieldset.scenario")) {
    const s = [...fieldset.parentNode.children].indexOf(fieldset);
    fieldset.querySelector("legend").lastChild.textContent = state.scenarios[s].name || "(no name)";
  }
  const request = { today: today(), pairs };
  const reply = ask({ ...request, parts: ["summary"] });
  clearProblems();
  if (reply.ok) show(reply, request);
  else showProblem(reply);
  document.body.dataset.shown = fragment;
  // From the keystroke to the result laid out (what the next frame paints); to the end of that
  // frame and to the schedules and JSON in place after it (show): the figures of
  // docs/performance.md.
  void $("results").offsetHeight;
  document.body.dataset.updateMs = (performance.now() - startedAt).toFixed(1);
}

function download(kind) {
  if (!shown) return;
  // The file of the plan shown, written when it is asked for.
  const [text] = ask({ ...shown, parts: [kind] }).parts;
  const blob = new Blob([text], { type: kind === "csv" ? "text/csv" : "application/json" });
  const link = element("a", { href: URL.createObjectURL(blob), download: `vantrel-plan.${kind}` });
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 0);
}

function load() {
  readFragment(location.hash);
  baseForm();
  scenariosForm();
  update();
}

async function start() {
  $("add-scenario").addEventListener("click", () => {
    state.scenarios.push({ name: freeName(`scenario ${state.scenarios.length + 1}`), changes: [] });
    rebuild(`scenario-${state.scenarios.length - 1}-name`);
  });
  $("download-csv").addEventListener("click", () => download("csv"));
  $("download-json").addEventListener("click", () => download("json"));
  // A link pasted or followed shows its plan; the page's own changes of the fragment do not
  // come back here (replaceState raises no event).
  window.addEventListener("hashchange", load);
  // Timed from the keystroke itself, not from the input event.
  document.addEventListener("keydown", (event) => { state.keyAt = event.timeStamp; }, true);
  engine = await VantrelEngine();
  if (location.hash.length <= 1) {
    history.replaceState(null, "", "#amount=300000&rate=6.25&term=30y&vs=extra%20200&extra=200");
  }
  load();
}

start();
