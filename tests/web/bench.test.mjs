// The page's engine searches exactly the positions the native one does: the
// bench's node-count signature from the WebAssembly build under node equals the
// native build's.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { dirname, join } from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';

const ROOT = join(dirname(fileURLToPath(import.meta.url)), '..', '..');

const signature = (out) => {
  const m = /^signature: (\d+)$/m.exec(out);
  assert.ok(m, `no signature in:\n${out}`);
  return m[1];
};

test('the wasm bench signature equals the native one', () => {
  const native = execFileSync(join(ROOT, 'build', 'release', 'takro_bench'), ['--signature'], { encoding: 'utf8' });
  const wasm = execFileSync(process.execPath, ['--no-experimental-fetch', join(ROOT, 'build', 'web', 'takro_bench.js'), '--signature'],
    { encoding: 'utf8' });
  assert.equal(signature(wasm), signature(native));
});
