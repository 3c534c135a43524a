// SPDX-License-Identifier: GPL-3.0-or-later
// Lighthouse's performance on its default settings (a mid-range phone on a
// slow mobile network, simulated) against the built site (FLIPORA_SITE,
// default build-web/site) served from 127.0.0.1, RUNS times (default 5):
// each run's performance score and total blocking time, their medians, and
// whether they meet the goals (score at least 95, total blocking time under
// 200 ms); exits 1 when they do not. Lighthouse simulates the phone's
// slower processor by multiplying the main thread's task times measured
// here, wall times, so the figures rise steeply with the load on this
// machine. With BASELINE_SITE naming another built site, the two take
// turns, and the baseline's medians are printed beside them as a measure
// taken under the same load.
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

const sites = { site: h.site };
if (process.env.BASELINE_SITE) sites.baseline = process.env.BASELINE_SITE;
const results = {};
for (const [name, site] of Object.entries(sites)) results[name] = { server: await h.serve(site), scores: [], blocking: [] };
try {
  for (let run = 0; run < runs; ++run) {
    for (const [name, result] of Object.entries(results)) {
      const report = await audit(result.server.url);
      const score = Math.round(100 * report.categories.performance.score);
      const tbt = report.audits['total-blocking-time'].numericValue;
      const others = ['accessibility', 'best-practices', 'seo'].map((c) => `${c} ${Math.round(100 * report.categories[c].score)}`);
      console.log(`${name}, run ${run + 1}: performance ${score}, total blocking time ${tbt.toFixed(0)} ms, ` +
                  `first contentful paint ${report.audits['first-contentful-paint'].displayValue}, ` +
                  `largest contentful paint ${report.audits['largest-contentful-paint'].displayValue}; ${others.join(', ')}`);
      result.scores.push(score);
      result.blocking.push(tbt);
    }
  }
} finally {
  for (const result of Object.values(results)) await result.server.stop();
}
for (const [name, result] of Object.entries(results)) {
  console.log(`${name} (${sites[name]}), median of ${runs} runs: performance ${median(result.scores)}, ` +
              `total blocking time ${median(result.blocking).toFixed(0)} ms`);
}
const score = median(results.site.scores);
const tbt = median(results.site.blocking);
console.log(`goals: performance at least ${goals.score}, total blocking time under ${goals.blockingMs} ms: ` +
            `${score >= goals.score && tbt < goals.blockingMs ? 'met' : 'missed'}`);
process.exit(score >= goals.score && tbt < goals.blockingMs ? 0 : 1);
