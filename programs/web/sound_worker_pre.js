// Inside a sound worker: says how many files there are once it has started,
// then composes each file it is asked for and sends it back.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/sound');
});
Module.onRuntimeInitialized = function () {
  postMessage({count: Module._SoundFiles()});
};
self.onmessage = function (e) {
  var index = e.data;
  var name = UTF8ToString(Module._SoundName(index));
  if (Module._ComposeSound(index) !== 0) {
    postMessage({index: index, name: name, failed: true});
    return;
  }
  var path = '/sound/' + name;
  var bytes = FS.readFile(path);
  FS.unlink(path);
  postMessage({index: index, name: name, bytes: bytes}, [bytes.buffer]);
};
