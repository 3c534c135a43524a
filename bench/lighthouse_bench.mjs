// SPDX-License-Identifier: GPL-3.0-or-later
// Lighthouse's performance on its default settings (a mid-range phone on a
// slow mobile network, simulated) against the built site (FLIPORA_SITE,
// default build-web/site) served from 127.0.0.1, RUNS times (default 5):
// each run's performance score and total blocking time, their medians, and
// whether they meet the goals (score at least 95, total blocking time under
// 200 ms); exits 1 when they do not. Lighthouse simulates the phone's
// slower processor by multiplying the main thread's task times measured
// here, so the figures rise with the load on this machine.
//
// Run after the web build and `npm ci` in tests/web:
//   node bench/lighthouse_bench.mjs
import { fileURLToPath } from 'node:url';
import { dirname, join } from 'node:path';

const source = dirname(dirname(fileURLToPath(import.meta.url)));
process.env.FLIPORA_SITE ||= join(source, 'build-web', 'site');
const h = await import('../tests/web/harness.mjs');
const { audit } = await import('../tests/web/lighthouse.mjs');

const runs = Number(process.env.RUNS || 5);
const goals = { score: 95, blockingMs: 200 };

function median(values) {
  const v = [...values].sort((a, b) => a - b);
  return v.length % 2 ? v[(v.length - 1) / 2] : (v[v.length / 2 - 1] + v[v.length / 2]) / 2;
}

const server = await h.serve();
const scores = [];
const blocking = [];
try {
  for (let run = 0; run < runs; ++run) {
    const report = await audit(server.url);
    const score = Math.round(100 * report.categories.performance.score);
    const tbt = report.audits['total-blocking-time'].numericValue;
    const others = ['accessibility', 'best-practices', 'seo'].map((c) => `${c} ${Math.round(100 * report.categories[c].score)}`);
    console.log(`run ${run + 1}: performance ${score}, total blocking time ${tbt.toFixed(0)} ms, ` +
                `first contentful paint ${report.audits['first-contentful-paint'].displayValue}, ` +
                `largest contentful paint ${report.audits['largest-contentful-paint'].displayValue}; ${others.join(', ')}`);
    scores.push(score);
    blocking.push(tbt);
  }
} finally {
  await server.stop();
}
const score = median(scores);
const tbt = median(blocking);
console.log(`median of ${runs} runs: performance ${score} (goal: at least ${goals.score}), ` +
            `total blocking time ${tbt.toFixed(0)} ms (goal: under ${goals.blockingMs} ms)`);
process.exit(score >= goals.score && tbt < goals.blockingMs ? 0 : 1);
