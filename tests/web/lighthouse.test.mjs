// SPDX-License-Identifier: GPL-3.0-or-later
// Lighthouse on the served site, on its default (mobile) settings: full
// marks for accessibility, best practices (which include using no
// deprecated API) and SEO, and the back/forward cache restores the page.
// The performance score depends on the machine and is a benchmark
// (bench/lighthouse_bench.mjs).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import * as h from './harness.mjs';
import { audit, shortfalls } from './lighthouse.mjs';

test('Lighthouse: accessibility, best practices and SEO at 100, and the back/forward cache', async () => {
  const server = await h.serve();
  try {
    const categories = ['accessibility', 'best-practices', 'seo'];
    const report = await audit(server.url, { categories, audits: ['bf-cache'] });
    for (const category of categories) {
      assert.equal(report.categories[category].score, 1, `${category}: ${shortfalls(report, category).join('; ')}`);
    }
    const bfCache = report.audits['bf-cache'];
    assert.equal(bfCache.score, 1, `bf-cache: ${JSON.stringify(bfCache.details?.items)}`);
  } finally {
    await server.stop();
  }
});
