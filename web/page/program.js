// The program: started with the URL's options, given the page's side (Module.page: the calls
// the program makes, assembled from the modules that answer them), and called at its entry
// points by the names the contract gives them. The program drains the page's input queue at
// its own reads; only the entry points call into it.

// The command line from the URL: ?tail=c%20n&seed=N&clock=HH:MM:SS.
export function argumentsFromUrl(search) {
  const query = new URLSearchParams(search);
  const args = ["--trace", "/dev/karnolith-trace"];
  if (query.has("seed")) args.push("--seed", query.get("seed"));
  if (query.has("clock")) args.push("--clock", query.get("clock"));
  args.push("--");
  if (query.has("tail")) args.push(query.get("tail"));
  return args;
}

// The message of a line the program writes to standard error ("karnolith: ..."), or null.
export function programMessage(line) {
  return line.startsWith("karnolith: ") ? line.slice("karnolith: ".length) : null;
}

// Starts the program (createKarnolith, from karnolith.js) with `pageSide` as Module.page;
// `failed(text)` is told when it cannot start, `printed(line)` its standard error, `exited` its
// status when it ends without having said so. Returns the program's module (a promise).
export function startProgram({ args, pageSide, failed, printed, exited }) {
  const program = createKarnolith({
    arguments: args,
    instantiateWasm: (imports, receiveInstance) => {
      window.karnolithCode
        .then((code) => WebAssembly.instantiate(code, imports).then(
          (instance) => receiveInstance(instance, code)))
        .catch((error) => failed("The game could not start: " + error));
      return {};
    },
    page: pageSide,
    print: (text) => console.log(text),
    printErr: (text) => {
      console.warn(text);
      printed(text);
    },
    onExit: exited,
  });
  program.catch((error) => failed("The game could not start: " + error));
  return program;
}

// Calls the program's entry point of the contract's name `name` with `text` (a file name, say)
// and `bytes`, as (text, bytes, length); returns the text it answers (which the page frees).
export async function callWithBytes(program, contract, name, text, bytes) {
  const [module, given] = await Promise.all([program, contract]);
  const entry = module["_" + given.entryPoints[name]];
  if (!entry) throw new Error("the program has no entry point " + name);
  const textBytes = new TextEncoder().encode(text + "\0");
  const at = module._malloc(textBytes.length + bytes.length + 1);
  module.HEAPU8.set(textBytes, at);
  module.HEAPU8.set(bytes, at + textBytes.length);
  const answer = entry(at, at + textBytes.length, bytes.length);
  module._free(at);
  const heap = module.HEAPU8;
  const said = new TextDecoder().decode(heap.subarray(answer, heap.indexOf(0, answer)));
  module._free(answer);
  return said;
}
