#pragma once
// The script that the view's page carries: it keeps the list of the view's
// top blocks in the order of the model's, reports the user's edits (the
// changed range of blocks) and the selection as script messages, applies the
// model's changes and answers layout questions.
namespace webview {

inline constexpr const char* BridgeScript = R"JS(
(function(){
if (window.fc) return;
var fc = window.fc = {known: [], dirty: new Set(), applying: false, edits: 0};
function post(a){ try { window.webkit.messageHandlers.fcview.postMessage(JSON.stringify(a)); } catch(e){} }
function ser(n){ return n.nodeType===1 ? 'h'+n.outerHTML : (n.nodeType===3 ? 't'+n.data : 'c'+n.data); }
function topOf(n){ var b=document.body; while(n && n.parentNode!==b){ n=n.parentNode; } return n; }
function make(item){
  var k=item.charAt(0), v=item.substring(1);
  if (k==='t') return [document.createTextNode(v)];
  if (k==='c') return [document.createComment(v)];
  var t=document.createElement('template'); t.innerHTML=v;
  return Array.prototype.slice.call(t.content.childNodes);
}
var obs = new MutationObserver(function(muts){ if (!fc.applying) fc.flush(muts); });
function command(e, name){ e.preventDefault(); e.stopPropagation(); if (!fc.applying) { fc.flush(); } post(['cmd', name]); }
fc.start = function(){
  if (fc.started) return; fc.started = true;
  document.addEventListener('keydown', function(e){
    if (!e.ctrlKey || e.altKey) return;
    var k = e.key;
    if ((k==='z' || k==='Z') && !e.shiftKey) command(e, 'undo');
    else if (k==='y' || k==='Y' || ((k==='z' || k==='Z') && e.shiftKey)) command(e, 'redo');
    else if (k==='+' || k==='=') command(e, 'zoomin');
    else if (k==='-' || k==='_') command(e, 'zoomout');
  }, true);
  window.addEventListener('wheel', function(e){
    if (!e.ctrlKey || !e.deltaY) return;
    command(e, e.deltaY < 0 ? 'zoomin' : 'zoomout');
  }, {capture: true, passive: false});
  obs.observe(document.body, {childList:true, subtree:true, characterData:true, attributes:true});
  document.addEventListener('selectionchange', function(){
    var s=window.getSelection(); if(!s || !s.anchorNode) return;
    post(['sel', fc.pos(s.anchorNode, s.anchorOffset), fc.pos(s.focusNode, s.focusOffset), s.toString()]);
  });
};
fc.pos = function(node, off){
  var top=topOf(node); var i=fc.known.indexOf(top); if (i<0) return '-1:0';
  var r=document.createRange(); r.setStart(top,0); try { r.setEnd(node,off); } catch(e){ return i+':0'; }
  return i+':'+r.toString().length;
};
fc.flush = function(muts){
  var recs=(muts||[]).concat(obs.takeRecords()); var b=document.body;
  fc.whole();
  for (var m=0;m<recs.length;m++){ var t=recs[m].target; if (t!==b){ var top=topOf(t); if (top) fc.dirty.add(top); } }
  var cur=Array.prototype.slice.call(b.childNodes), known=fc.known, p=0, s=0;
  while (p<cur.length && p<known.length && cur[p]===known[p] && !fc.dirty.has(cur[p])) p++;
  while (s<cur.length-p && s<known.length-p && cur[cur.length-1-s]===known[known.length-1-s] && !fc.dirty.has(cur[cur.length-1-s])) s++;
  var removed=known.length-s-p, items=[];
  for (var i=p;i<cur.length-s;i++) items.push(ser(cur[i]));
  fc.known=cur; fc.dirty.clear();
  if (removed===0 && items.length===0) return;
  fc.edits++;
  post(['edit', p, removed].concat(items));
};
fc.replace = function(p, removed, items){
  fc.applying=true;
  var known=fc.known, b=document.body, before=(p+removed<known.length)?known[p+removed]:null, fresh=[];
  for (var i=p;i<p+removed && i<known.length;i++){ if (known[i].parentNode===b) b.removeChild(known[i]); }
  for (var j=0;j<items.length;j++){ var ns=make(items[j]); for (var k=0;k<ns.length;k++){ b.insertBefore(ns[k], before); fresh.push(ns[k]); } }
  fc.known=known.slice(0,p).concat(fresh, known.slice(p+removed));
  obs.takeRecords(); fc.applying=false;
  return String(fc.known.length);
};
function shown(){ var w=document.getElementById('fcwait'); if (w) w.parentNode.removeChild(w); }
// A long book is shown a screen first: the blocks after it wait outside the
// page and come in a slice at a time between the engine's other tasks (paint,
// input, the program's calls), so that the first screen does not wait for the
// layout of the whole book. Anything that reads or changes the blocks takes
// the rest in first (fc.whole), so that it sees the whole book.
function moveIn(count){
  var f=document.createDocumentFragment();
  for (var i=0;i<count && fc.rest.firstChild;i++) f.appendChild(fc.rest.firstChild);
  fc.applying=true; document.body.appendChild(f); obs.takeRecords(); fc.applying=false;
  if (!fc.rest.firstChild) { fc.rest=null; }
}
function revealSlice(){
  fc.timer=0;
  if (!fc.rest) return;
  var start=performance.now();
  // Each layout walks every block already in: few big steps keep the whole
  // reveal near one layout of the book.
  do { moveIn(512); void document.body.offsetHeight; } while (fc.rest && performance.now()-start<30);
  if (fc.rest) fc.timer=setTimeout(revealSlice, 0);
}
fc.whole = function(){
  if (!fc.rest) return;
  if (fc.timer) { clearTimeout(fc.timer); fc.timer=0; }
  fc.applying=true; document.body.appendChild(fc.rest); obs.takeRecords(); fc.applying=false;
  fc.rest=null;
};
fc.adopt = function(design){
  var b=document.body;
  fc.known = Array.prototype.slice.call(b.childNodes);
  // Moved out before the view watches its changes: one node at a time is
  // far faster here than a range's extraction.
  if (fc.known.length>64) {
    fc.rest=document.createDocumentFragment();
    while (b.firstChild) fc.rest.appendChild(b.firstChild);
  }
  fc.start();
  shown();
  var start=performance.now();
  while (fc.rest && b.scrollHeight<2*window.innerHeight && performance.now()-start<50) moveIn(8);
  if (fc.rest) fc.timer=setTimeout(revealSlice, 0);
  document.designMode = design ? 'on' : 'off';
  return String(fc.known.length);
};
fc.init = function(items, design){
  fc.whole();
  shown();
  fc.applying=true;
  var b=document.body; while (b.firstChild) b.removeChild(b.firstChild);
  fc.known=[];
  fc.applying=false;
  fc.replace(0, 0, items);
  document.designMode = design ? 'on' : 'off';
  return String(fc.known.length);
};
fc.node = function(path){
  var n=fc.known[path[0]];
  for (var i=1;n && i<path.length;i++) n=n.childNodes[path[i]];
  return n;
};
fc.box = function(path){
  var e=fc.node(path); if (!e || e.nodeType!==1) return '';
  var r=e.getBoundingClientRect();
  if (e.offsetParent===null || e.offsetParent===document.body)
    return [e.offsetLeft, e.offsetTop, e.offsetWidth, e.offsetHeight].join(',');
  return [Math.round(r.left+window.scrollX), Math.round(r.top+window.scrollY), Math.round(r.width), Math.round(r.height)].join(',');
};
fc.path = function(x, y){
  var e=document.elementFromPoint(x, y); if (!e) return '';
  var path=[]; var b=document.body;
  while (e && e.parentNode && e!==b && e.parentNode!==b){ path.unshift(Array.prototype.indexOf.call(e.parentNode.childNodes, e)); e=e.parentNode; }
  if (!e || e===b) return '';
  var i=fc.known.indexOf(e); if (i<0) return '';
  path.unshift(i); return path.join(',');
};
fc.point = function(i, off){
  var top=fc.known[i]; if (!top) return null;
  if (top.nodeType===3) return [top, Math.min(off, top.data.length)];
  var w=document.createTreeWalker(top, NodeFilter.SHOW_TEXT), t, last=null;
  while ((t=w.nextNode())){ last=t; if (off<=t.data.length) return [t, off]; off-=t.data.length; }
  return last ? [last, last.data.length] : [top, 0];
};
fc.select = function(i, a, j, b){
  var p=fc.point(i, a), q=fc.point(j, b); if (!p || !q) return '';
  var r=document.createRange(); r.setStart(p[0], p[1]); r.setEnd(q[0], q[1]);
  var s=window.getSelection(); s.removeAllRanges(); s.addRange(r);
  return 'ok';
};
fc.metrics = function(){
  var d=document.documentElement, b=document.body;
  return [b.scrollWidth, b.scrollHeight, window.innerWidth, window.innerHeight, window.scrollY, window.scrollX].join(',');
};
})();
)JS";

}  // namespace webview
