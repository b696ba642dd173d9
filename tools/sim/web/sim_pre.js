// The sim under Node reads the environment it was started with, as on Linux
// (TMPDIR for its scratch folder above all), not the few stand-in variables
// a program built for the web is given.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(() => Object.assign(ENV, process.env));
